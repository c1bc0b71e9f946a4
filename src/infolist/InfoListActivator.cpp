/*
 * Runs the tool window in which the fields of one area are ticked and renamed. Mshow places and
 * opens the window, then LoadInfo fills the list and ties its save signal to the info list that
 * asked for it. The row list does the editing and storing, while this class lays out the controls
 * and keeps the Save button in step with the list's changes. A guarded static pointer holds the
 * single window, so closing it destroys it and the next request builds a new one.
 */
#include "infolist/InfoListActivator.h"

#include "controls/Buttonclass.h"
#include "controls/ControlPlacing.h"
#include "controls/HelpButton.h"
#include "controls/StaticTextClass.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListActivatorClass.h"
#include "infolist/InfoListbox.h"
#include "windows/DialogStanding.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowModul.h"

#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

#include <exception>

namespace {

// The window height for which the fixed positions in resizeEvent and the button frames are
// written.
constexpr int kDesignHeight = 366;
constexpr int kButtonTextSize = 13;

// The QPointer turns null by itself when the window is destroyed, so a closed window leaves no
// dangling pointer behind.
QPointer<InfoListActivator>& theFieldWindow()
{
    static QPointer<InfoListActivator> window;
    return window;
}

Buttonclass* fieldButton(QWidget* parent, const char* name, const char* caption, const QRect& frame)
{
    auto* button = ControlPlacing::place<Buttonclass>(parent, name, frame, QString::fromLatin1(caption));
    QFont font = button->font();
    font.setPixelSize(kButtonTextSize);
    button->setFont(font);
    return button;
}

}

InfoListActivator::InfoListActivator() : StandardWin(nullptr, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Visible fields"));
    setObjectName(QStringLiteral("InfoListActivator"));
    resize(240, kDesignHeight);
    // Minimum and maximum width are both 240, so the user can change the height alone.
    setMinimumSize(240, 250);
    setMaximumSize(240, 800);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(colours);
    setAutoFillBackground(true);

    m_StaticText2 = new StaticTextClass(this);
    m_StaticText2->setObjectName(QStringLiteral("StaticText2"));
    m_StaticText2->setGeometry(5, 2, 368, 17);
    m_lb1 = new InfoListActivatorClass(this);
    m_lb1->setObjectName(QStringLiteral("lb1"));
    QFont listFont = m_lb1->font();
    listFont.setPointSize(11);
    m_lb1->setFont(listFont);
    m_StaticText1 = new StaticTextClass(this);
    m_StaticText1->setObjectName(QStringLiteral("StaticText1"));
    m_StaticText1->setWordWrap(true);
    m_HelpButton1 = new HelpButton(this);
    m_HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    m_HelpButton1->setHs(QStringLiteral("12"));
    m_std = fieldButton(this, "std", "Standard", QRect(39, 339, 90, 20));
    m_PushButton2 = fieldButton(this, "PushButton2", "Save", QRect(136, 339, 90, 20));
    m_Abdecker = new WinAbdecker(this);
    m_Abdecker->setObjectName(QStringLiteral("Abdecker"));

    connect(m_std, &QPushButton::clicked, this, [this] { std_Action(); });
    connect(m_PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    // The list does not send this signal while it is locked, so a locked area does not switch Save
    // on this way.
    connect(m_lb1, &InfoListActivatorClass::haschanged, this, [this](bool) { m_PushButton2->setEnabled(true); });
    m_lb1->Mousedown = [](int, int) { return false; };
    // Lays out the children once without a real event; the null pointer makes resizeEvent skip the
    // base class.
    resizeEvent(nullptr);
}

InfoListActivator::~InfoListActivator() = default;

InfoListActivator* InfoListActivator::instance()
{
    QPointer<InfoListActivator>& window = theFieldWindow();
    if (!window) {
        window = new InfoListActivator();
        // Closing deletes the window, which empties the pointer above and lets the next call build
        // a fresh one.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

// Null while no window is open, so a caller can ask without creating one.
InfoListActivator* InfoListActivator::existing()
{
    return theFieldWindow();
}

// The list follows the window's height; the note, the help and the buttons keep to the bottom.
void InfoListActivator::resizeEvent(QResizeEvent* event)
{
    if (event)
        StandardWin::resizeEvent(event);
    // Negative when the window is lower than the design: at the minimum height of 250 it is -116,
    // and the list gets 300 - 116 = 184 pixels.
    const int below = height() - kDesignHeight;
    m_lb1->setGeometry(-1, 23, 242, 300 + below);
    m_StaticText1->setGeometry(5, 330 + below, 233, 6);
    m_HelpButton1->setGeometry(9, 338 + below, 22, 22);
    m_std->move(39, 339 + below);
    m_PushButton2->move(136, 339 + below);
    m_Abdecker->setGeometry(0, 0, width(), height());
}

// An exception on the way goes to Exc::MR and the result is still 0, so the caller cannot tell a
// failure from it.
int InfoListActivator::Mshow(int left, int top, int firstId, int lastId, const QString& note, bool lock,
                             const QString& title, bool editable, InfoListbox* infoList)
{
    try {
        setGeometry(left, top, width(), height());
        m_StaticText1->setText(note);
        // Save starts enabled for an unlocked area even before an edit; saveInfo returns without
        // storing if nothing has changed.
        m_PushButton2->setEnabled(!lock);
        m_StaticText2->setText(title);
        DialogStanding::standAbove(this, infoList);
        openWindow();
        show();
        m_std->setVisible(editable);
        LoadInfo(firstId, lastId, lock, title, editable, infoList);
        WindowModul::MWfocus(this, true);
    } catch (...) {
        Exc::MR(::std::current_exception(), QStringLiteral("InfoListActivator.Mshow"));
    }
    return 0;
}

int InfoListActivator::LoadInfo(int firstId, int lastId, bool lock, const QString& title, bool editable,
                                InfoListbox* infoList)
{
    Q_UNUSED(title)
    // A save rebuilds the rows of the list the window was opened for, and of no other.
    disconnect(m_listRebuild);
    // Without a list a save rebuilds nothing. The list is also the connection's context object, so
    // Qt drops the connection when the list is destroyed and the captured pointer is not used
    // after that.
    if (infoList) {
        m_listRebuild = connect(m_lb1, &InfoListActivatorClass::fieldsSaved, infoList, [infoList] {
            infoList->Mopen();
            infoList->MopenClose();
        });
    }
    m_lb1->loadinfo(firstId, lastId, lock, editable);
    return 0;
}

void InfoListActivator::PushButton2_Action()
{
    m_lb1->saveInfo();
    globalrunning::ccc(QStringLiteral("save info"));
    // Save stays off until the list reports another change, Standard is pressed or the window is
    // shown again unlocked.
    m_PushButton2->setEnabled(false);
}

void InfoListActivator::std_Action()
{
    m_lb1->standard();
    m_PushButton2->setEnabled(true);
}

void InfoListActivator::Activate()
{
    WindowModul::MWfocus(this, true);
}

bool InfoListActivator::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    WindowModul::MWfocus(this, true);
    return false;
}
