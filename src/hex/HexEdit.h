#pragma once

#include "hex/HexBytes.h"
#include "hex/HexSearch.h"
#include "items/FolderItem.h"
#include "preview/PreviewViews.h"
#include "windows/WheelScrollable.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class HexEditorScrollbar;
class HexHelper;
class Hexchecker;
class QTimer;

// The row geometry of the hex view, from the font's measures and the offset column's width.
struct HexGeometry {
    int cw = 7;              // width of "M"
    int lh = 12;             // line height
    int ascent = 9;
    int spaceWidth = 7;      // the blank after each byte
    int lineslen = 8;        // digits of the offset
    int bpr = 16;

    int bw() const { return 2 * cw; }
    int hw() const { return 2 * cw + spaceWidth; }
    int hexX() const { return (1 + lineslen + 1) * cw; }
    int hexEnd() const { return hexX() + bpr * hw(); }
    int sep1X() const { return (lineslen + 1) * cw + 2; }
    int sep2X() const { return sep1X() + bpr * hw() + 3; }
    int charX() const { return sep2X() + 7; }
    // 8 bytes a row below 451 pixels, else 16.
    static int bytesPerRow(int width) { return width < 451 ? 8 : 16; }
    // Digits the offset column needs for a fork of size bytes: at least 8.
    static int offsetDigits(qint64 size);
};

// The hex view: offsets, hexadecimal bytes and characters of one fork of a file, read where
// they are shown. It never writes a byte back.
class HexEdit : public QWidget, public PreviewHexView, public WheelScrollable {
    Q_OBJECT
public:
    static constexpr qint64 kMaxCopy = 16 * 1024 * 1024;

    explicit HexEdit(QWidget* parent = nullptr);
    ~HexEdit() override;

    // Loading (results: 1 cut at limit, 0 whole or empty, kFileNotFound, HexFork::kIsFolder,
    // HexFork::kCannotOpen). While openElsewhere is installed, Load opens the file (and reads
    // its first page) there, answers 0 at once with the view empty, and shows the bytes and the
    // partial-load marker when they come; a newer Load drops an older one's.
    int Load(const FolderItem& item, QWidget* sidePanel, int limit) override;
    // Installed by the display: runs open on a worker, then take on the window's thread unless
    // a newer display came meanwhile.
    static inline std::function<void(std::function<void()> open, std::function<void()> take)> openElsewhere;
    int LoadF(const FolderItem& item, qint64 limit);
    int LoadFr(const FolderItem& item, qint64 limit);
    void Loadremaining(const FolderItem& item);
    void Loaddata(const QByteArray& bytes);
    void show();
    void hide() override;
    void setvisible(bool visible);
    void Update();

    // Drawing and scrolling.
    int LinesVisible() const;
    void resized();
    void scrollme(qint64 row);
    void setScrollposition(qint64 row);
    void scrolledTo(qint64 row);              // the scroll bar's report
    Kind wheelKind() const override { return Kind::HexView; }
    void wheelScroll(int delta) override;     // rows, positive towards the start

    // Selection, keys and markers.
    void SelMouseDown(int x, int y);
    void SelPlus();
    void selMinus();
    void editselectall();
    void toggleMarker(qint64 position);

    // Search, go to, copy, side-panel values.
    void searchhex(const QString& text);
    void searchAscii(const QString& text);
    void searchHexG();
    void searchAsciiG();
    void cancelSearch();
    bool searching() const;
    void findhex();
    void findAsc();
    void gotobyte(const QString& text);
    static qint64 getValueCanc(const QString& text, qint64 base);
    void ExpandSelection(const QString& text);
    void DoFunction(int index);
    void EditCopy();
    void showinfo();
    void setLittleEndian(bool on);

    // State, read by the panel, the tests and the menus.
    const std::shared_ptr<HexBytes>& data() const { return m_data; }
    qint64 size() const;
    FolderItem myf;
    qint64 scrollRow = 0;
    qint64 Selstart = -1;
    qint64 selend = -1;
    int seltype = 0;
    QString stringtype = QStringLiteral("PString");
    QString gsearchstring, gsearchstringHex;
    qint64 searchentrypoint = 0, searchentrypointHex = 0;
    QColor markerc = QColor(255, 0, 0);
    QColor selcolor;
    const std::vector<qint64>& markers() const { return m_markers; }
    HexGeometry geometryNow() const;
    int bytesPerrow() const { return m_geometry.bpr; }
    // The offset text of the row that holds position.
    QString offsetText(qint64 position) const;

    QPointer<HexEditorScrollbar> myScrollbar;
    QPointer<HexHelper> myhexhelper;
    QPointer<Hexchecker> myhexchecker;
    std::array<QPointer<QWidget>, 6> HField;
    std::array<QPointer<QWidget>, 6> HButt;

signals:
    void searchFinished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int loadFork(const FolderItem& item, qint64 limit, int fork);
    int loadPart(const FolderItem& item, qint64 limit, HexFork::Fork fork);
    void takeFork(std::shared_ptr<HexBytes> bytes, const QByteArray& path, HexFork::Fork fork, int result);
    void takeWholeFork(std::shared_ptr<HexBytes> whole);
    void bindCompanions();
    void bindField(QWidget* field, int index);
    void bindButton(QWidget* button, int index);
    void setData(std::shared_ptr<HexBytes> bytes);
    void measure();
    void fitPanel();
    void dragStep(int x, int y);
    void searchDone();
    void startSearch(const QByteArray& pattern, qint64 from, int kind);
    void applyHit(qint64 at, qint64 length, int kind);
    void clampSelection();
    QString fieldText(int index) const;
    void setFieldText(int index, const QString& text);

    std::shared_ptr<HexBytes> m_data;
    int m_loads = 0;                        // the Loads so far: an open answers only its own
    HexGeometry m_geometry;
    std::vector<qint64> m_markers;          // sorted
    qint64 m_dragStart = -1;
    bool m_mouseDown = false;
    QPoint m_pressPoint;
    QPoint m_lastDrag;
    qint64 m_oldSelstart = -1;
    QTimer* m_autoScroll = nullptr;
    HexSearch m_search;
    int m_searchKind = 0;                   // 0 hex, 1 text
    qint64 m_searchLength = 0;
    // The fork shown, and whether only its first part is: a search goes through all of it.
    QByteArray m_forkPath;
    HexFork::Fork m_fork = HexFork::Fork::Data;
    bool m_partial = false;
};
