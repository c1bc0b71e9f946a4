/*
 * Shows a current text on a themed pop-up button and changes it by menu or by stepping. A press
 * goes from mouseDown to showMenu, which builds a fresh menu from m_menuItems, waits for the
 * choice and stores its text in m_caption. NextValue and PreviousValue look up the index of the
 * current text and hand a neighbour's to stepTo. Both routes set m_caption before they call
 * EReturnMenuText, so the owner can already read the new value.
 */
#include "controls/TembryPopUp.h"

#include "controls/MenuShowing.h"
#include "controls/TembryThemes.h"
#include "foundation/Exc.h"
#include "multimedia/Picture.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

#include <QPointer>

#include <exception>

namespace {

bool sameText(const QString& a, const QString& b)
{
    // Items that differ only in case count as equal: the menu would check both, and indexOfCaption
    // finds the first.
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

}

TembryPopUp::TembryPopUp(QWidget* parent)
    : Canvas(parent)
{
}

TembryPopUp::~TembryPopUp() = default;

void TembryPopUp::Draw(Graphics& g)
{
    const int W = width();
    const int H = height();
    if (W <= 0 || H <= 0)
        return;
    Picture P(W, H);
    Graphics& G = P.graphics();
    G.setTextFont(Masse::EsystemFont);
    G.setTextSize(Masse::Esystemfontsize);
    if (TembryThemes* themes = TembryThemesModul::SThemes.get()) {
        themes->DrawThemebuttonTB(&G, kPopupButton, 0, m_state, 0, 0, 0, W, H - 1);
        // Leaves room for the arrow side of the button: at W = 100 the text gets 82 pixels, from 4
        // to 86.
        G.drawString(m_caption, 4, H - 4, W - 18);
    }
    g.drawPicture(P, 0, 0);
}

void TembryPopUp::Redraw()
{
    Canvas::redraw();
}

void TembryPopUp::showMenu()
{
    // A press that reaches the pop-up while its menu is open only closes that menu.
    if (MenuShowing::active(this))
        return;
    try {
        // Built in a local and moved to m_menu only later, so an exception on the way leaves the
        // previous menu in place.
        auto built = std::make_unique<HCMenu>();
        built->setFontSize(Masse::Emenufontsize);
        if (m_menuItems.isEmpty()) {
            m_menu = std::move(built);
            return;
        }
        for (int i = 0; i < m_menuItems.size(); ++i) {
            auto item = std::make_unique<ConItem>(m_menuItems.at(i));
            if (i < m_menuuserdata.size())
                item->setUserData(m_menuuserdata.at(i));
            built->append(std::move(item));
        }
        for (auto& item : built->Items()) {
            if (sameText(item->Text(), m_caption))
                item->check(StringKonstanten::kCheckMark);
        }
        // The menu's wait runs the event loop: the pop-up may go meanwhile.
        const HCMenu* chosen = nullptr;
        {
            const MenuShowing showing(this);
            // The local variable owns the menu during the wait, so it survives even if the pop-up
            // is deleted. In that case the code must return without touching a member.
            chosen = built->Open(windowLeft() + left() + 1, windowTop() + top() + 1);
            if (!showing.controlAlive())
                return;
        }
        // Moving the unique_ptr does not move the HCMenu itself, so a pointer into it stays valid.
        m_menu = std::move(built);
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() > chosen->len())
            return;
        const ConItem& item = *chosen->Items()[static_cast<std::size_t>(chosen->SelectedItem())];
        const QString text = item.Text();
        int value = 0;
        QString userText;
        if (item.UserData().isValid()) {
            // One user value is reported in two forms: "12" gives 12 and "12", while "abc" gives 0
            // and "abc".
            value = item.UserData().toInt();
            userText = item.UserData().toString();
        }
        if (text.isEmpty())
            return;
        m_caption = text;
        // The members are used again after this call, so the handler must not delete the pop-up
        // directly.
        if (events.EReturnMenuText)
            events.EReturnMenuText(text, value, userText);
        m_state = 1;
        Redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPopUp.showMenu"));
    }
}

int TembryPopUp::indexOfCaption() const
{
    for (int i = 0; i < m_menuItems.size(); ++i)
        if (sameText(m_menuItems.at(i), m_caption))
            return i;
    // The list size stands for "not found", for example when the caption was set to a text that is
    // not offered. Both stepping methods allow for it.
    return m_menuItems.size();
}

void TembryPopUp::stepTo(int index)
{
    // The index must lie within the list; both callers return early when it is empty.
    m_caption = m_menuItems.at(index);
    m_state = 1;
    Redraw();
    // The user data of the value now shown, never that of a neighbour when the list is short.
    const int value = index < m_menuuserdata.size() ? m_menuuserdata.at(index).toInt() : 0;
    if (events.EReturnMenuText)
        events.EReturnMenuText(m_caption, value, QString());
}

void TembryPopUp::NextValue()
{
    if (m_menuItems.isEmpty())
        return;
    const int i = indexOfCaption();
    // Wraps at the end: with three items, 0 goes to 1, and both 2 (last) and 3 (not found) go to
    // 0.
    stepTo(i >= m_menuItems.size() - 1 ? 0 : i + 1);
}

void TembryPopUp::PreviousValue()
{
    try {
        if (m_menuItems.isEmpty())
            return;
        const int i = indexOfCaption();
        // Wraps at the start: with three items, 2 goes to 1, and both 0 (first) and 3 (not found)
        // go to 2.
        stepTo(i == 0 || i >= m_menuItems.size() ? m_menuItems.size() - 1 : i - 1);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPopUp.PreviousValue"));
    }
}

void TembryPopUp::open()
{
    Redraw();
    m_state = 1;
    if (events.Eopen)
        events.Eopen();
}

void TembryPopUp::paint(Graphics& g)
{
    Draw(g);
}

bool TembryPopUp::mouseDown(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    // Becomes null if the pop-up is deleted while its menu is open, which is tested before m_state
    // is read again.
    const QPointer<TembryPopUp> alive(this);
    try {
        m_state = 2;
        Redraw();
        showMenu();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPopUp.MouseDown"));
    }
    if (!alive)
        return false;
    // The press is not kept, so no mouse-up comes to undo the pressed look: undo it here,
    // also when the menu closed without a choice.
    if (m_state == 2) {
        m_state = 1;
        Redraw();
    }
    return false;
}

void TembryPopUp::mouseUp(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    m_state = 1;
    Redraw();
}
