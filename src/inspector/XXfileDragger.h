#pragma once

#include "controls/TembryButton.h"
#include "items/FolderItem.h"

#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>
#include <memory>

class QMimeData;

// The file dragger of the main window's top area: dragging from it drags the shown item, or
// every item of the set in a group display. With Control and Shift held a single text or
// picture file gives its content instead: the text itself, or the picture with its size.
class XXfileDragger : public TembryButton {
    Q_OBJECT
public:
    explicit XXfileDragger(QWidget* parent = nullptr);
    ~XXfileDragger() override;

    // The private type of the picture size a content drag carries beside the picture.
    static constexpr char kRectType[] = "application/x-pendrimory-rect";
    static constexpr char kUnsupportedNote[] = "Dragging file content is not supported for this filetype.";
    static constexpr char kExtractingNote[] = "Extracting file contents...";

    // Runs a drag of data; the standard one is the desktop's drag and drop. Tests record.
    std::function<void(std::unique_ptr<QMimeData> data)> runDrag;

    bool mousedown(int x, int y);
    bool mousedrag(int x, int y);
    void dragContent(int x, int y);
    void Mshowdragtooltip(int x, int y, int type, const QString& text);
    void Mhidedragtooltip();

    // 'RECT': two 16-bit zeros, the width and the height, big-endian; sizes above 32767,
    // which the signed fields cannot hold, are written as 32767.
    static QByteArray rectData(const QSize& size);

    // The note drawn while a content drag runs, when one is.
    QLabel* dragNote() const { return m_note; }

protected:
    void open() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int m_oldx = 0;
    int m_oldy = 0;
    int m_ddx = 0, m_ddy = 0, m_ddw = 0, m_ddh = 0;       // the drag's outline: the button in the window
    int m_ttx = 0, m_tty = 0, m_ttw = 0, m_tth = 0;       // the drag note last drawn in the window
    bool m_dragstarted = false;
    QPointer<QLabel> m_note;
};
