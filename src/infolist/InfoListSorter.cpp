/*
 * Lets the user reorder the info list's areas in a small tool window. Up and Down move rows in the
 * lbp alone; saveOrder first has it store the order through renew, then rebuilds the info list
 * that is shown. A static pointer tracks the one window, and closing deletes it, so unsaved moves
 * are lost with it.
 */
#include "infolist/InfoListSorter.h"

#include "controls/Buttonclass.h"
#include "foundation/Exc.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/InfoListShell.h"
#include "infolist/lbp.h"
#include "windows/DialogStanding.h"
#include "windows/WinAbdecker.h"

#include <QPointer>

#include <exception>

namespace {

constexpr int kOrderRowHeight = 18;

// A QPointer turns null by itself when the window is deleted, which is how instance knows to make
// a new one.
QPointer<InfoListSorter>& theOrderWindow()
{
    static QPointer<InfoListSorter> window;
    return window;
}

Buttonclass* orderButton(QWidget* parent, const char* name, const char* caption, int top)
{
    auto* button = new Buttonclass(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->move(146, top);
    button->resize(85, button->height());
    return button;
}

}

InfoListSorter::InfoListSorter() : StandardWin(nullptr, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Customize Area Order"));
    setObjectName(QStringLiteral("InfoListSorter"));
    // The children sit at fixed places without a layout: the list ends at 5 + 133 = 138, the
    // buttons run from 146 to 231, and 8 pixels remain at the right.
    resize(239, 188);
    setMinimumSize(239, 188);
    setMaximumSize(300, 500);

    m_lbpb = new lbp(this);
    m_lbpb->setObjectName(QStringLiteral("lbpb"));
    m_lbpb->setGeometry(5, 5, 133, 179);
    m_lbpb->setDefaultRowHeight(kOrderRowHeight);
    m_upbutt = orderButton(this, "upbutt", "Up", 6);
    m_downbutt = orderButton(this, "downbutt", "Down", 37);
    m_PushButton2 = orderButton(this, "PushButton2", "Back", 84);
    m_PushButton1 = orderButton(this, "PushButton1", "Standard", 118);
    m_PushButton3 = orderButton(this, "PushButton3", "Save", 161);
    m_Abdecker = new WinAbdecker(this);
    m_Abdecker->setObjectName(QStringLiteral("Abdecker"));
    m_Abdecker->setGeometry(-7, -4, 34, 30);

    connect(m_upbutt, &QPushButton::clicked, this, [this] { upbutt_Action(); });
    connect(m_downbutt, &QPushButton::clicked, this, [this] { downbutt_Action(); });
    connect(m_PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(m_PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(m_PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    // Comes last because it reads the list and sets both buttons at once.
    bindButtonsToSelection();
}

InfoListSorter::~InfoListSorter() = default;

// The pointer is good only until the window closes, so callers should fetch it anew rather than
// keep it.
InfoListSorter* InfoListSorter::instance()
{
    QPointer<InfoListSorter>& window = theOrderWindow();
    if (!window) {
        window = new InfoListSorter();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

InfoListSorter* InfoListSorter::existing()
{
    return theOrderWindow();
}

// Up and Down need a selected row. Refilling or moving rows can change that without a click, so
// both signals are followed.
void InfoListSorter::bindButtonsToSelection()
{
    const auto follow = [this] {
        const bool selected = m_lbpb->ListIndex() >= 0;
        m_upbutt->setEnabled(selected);
        m_downbutt->setEnabled(selected);
    };
    connect(&m_lbpb->model(), &ListboxModel::selectionChanged, this, follow);
    connect(&m_lbpb->model(), &ListboxModel::rowsChanged, this, follow);
    follow();
}

void InfoListSorter::showself(int x, int y, QWidget* opener)
{
    try {
        setGeometry(x, y, width(), height());
        DialogStanding::standAbove(this, opener);
        openWindow();
        show();
        raise();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListSorter.showself"));
    }
}

void InfoListSorter::upbutt_Action()
{
    m_lbpb->up();
}

void InfoListSorter::downbutt_Action()
{
    m_lbpb->down();
}

void InfoListSorter::PushButton1_Action()
{
    // The reset must come before the refill, or the list would still be filled from the earlier
    // order.
    InfoListboxModul::MinfosortTostandard();
    m_lbpb->Mopen();
}

void InfoListSorter::PushButton2_Action()
{
    m_lbpb->Mopen();
}

void InfoListSorter::PushButton3_Action()
{
    saveOrder(*m_lbpb);
}

// Static, so an order can be saved from an lbp without this window.
void InfoListSorter::saveOrder(lbp& list)
{
    try {
        list.renew();
        const int state = InfoListShell::current().ezu3();
        // Calling an empty std::function would throw, so it is tested before use.
        if ((state != 1 && state != 2) || !shownInfoList)
            return;
        // Its window's header bars follow the rebuild.
        if (InfoListbox* shown = shownInfoList(state)) {
            // Mopen lays down only the headers by the new order; MopenClose then puts back the
            // rows of the areas that were open.
            shown->Mopen();
            shown->MopenClose();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListSorter.Save"));
    }
}
