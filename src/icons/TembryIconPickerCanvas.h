#pragma once

#include "icons/IconPaletteGeometry.h"
#include "icons/TembryIcons.h"

#include <QImage>
#include <QWidget>

#include <memory>

// The icon palette's grid: the stored icons as one picture built per opening, the header strip
// with the size and "Delete" areas, the name of the icon under the pointer and the status line.
// Files dropped on it become stored icons.
class TembryIconPickerCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TembryIconPickerCanvas(QWidget* parent = nullptr);
    ~TembryIconPickerCanvas() override;

    int raster = 32;
    int space = 5;
    int pensize = 1;
    int maxbreite = 300;
    QImage palettepic;

    // Lists the stored icons, builds the grid picture and sizes the canvas and its window.
    void makePic();
    // The palette's numbers for the grid built last.
    const IconPaletteGeometry& geometry() const { return *m_geometry; }
    const TembryIcons& stored() const { return m_icons; }

    // The result of a click at the point (canvas coordinates): a header area sets menustring
    // ("delete", "128", "64", "32", "16"); a stored icon gives item and gf, or with Command held
    // goes to the Trash, item -1; elsewhere item -1.
    void getResult(const QPoint& at, int& item, FolderItem& gf, QString& menustring);
    // The pointer the overlay follows, in canvas coordinates.
    void setPointer(const QPoint& at);
    // The status line for the pointer now.
    QString statusText() const;
    // Icon files, type "RRRR", for the dropped items; their number.
    static int makenewiconfile(const QList<FolderItem>& items);

signals:
    void Mouseup(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::unique_ptr<IconPaletteGeometry> m_geometry;
    TembryIcons m_icons;
    QPoint m_pointer{-1, -1};
};
