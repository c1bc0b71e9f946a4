#pragma once

#include "commands/XXIconFam.h"
#include "formats/IconFamily.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class iconcanvas;

// The icon-family window: every member of an item's icon family in its cell, each depth with
// its mask, under the icon-family button. Releasing the button over a cell, or clicking a cell
// after a short click left the window open, copies that member to the clipboard.
class iconFamilyPop : public QWidget {
    Q_OBJECT
public:
    explicit iconFamilyPop(QWidget* parent = nullptr);
    ~iconFamilyPop() override;

    XXIconFam* gbuttonref = nullptr;

    // The cells in the window's order; a cell's objectName is its name.
    const QList<iconcanvas*>& cells() const { return m_cells; }
    iconcanvas* cell(const QString& name) const;
    QString message() const;

    // Fills the cells with the family's members; an invalid family leaves them empty.
    void fill(const IconFamily& family);
    // Frames the cell under the point (window coordinates) and shows the message.
    void update(const QPoint& inWindow);
    // The member under the point to the clipboard, then the window closes in any case.
    void up(const QPoint& inWindow);
    // From now on the window closes when it is deactivated.
    void closeWhenDeactivated() { m_closeOnDeactivation = true; }

signals:
    void closing();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void copyAndClose(const QImage& copy);

    QList<iconcanvas*> m_cells;
    QLabel* m_message = nullptr;
    bool m_closeOnDeactivation = false;
};

// The icon-family window as the icon-family button drives it: one window at a time, made
// afresh for each showing and destroyed when it closes.
class IconFamilyPopups : public IconFamilyPopup {
public:
    IconFamilyPopups();
    ~IconFamilyPopups() override;

    bool mshowicons(XXIconFam& button, int x, int y, const FolderItem& item) override;
    void update() override;
    void up() override;
    bool mouseOver() const override;
    void stayOpenUntilFocusLost() override;
    void close() override;

    iconFamilyPop* window() const { return m_window; }

private:
    QPointer<iconFamilyPop> m_window;
    IconFamilyPopup* m_previous = nullptr;
};
