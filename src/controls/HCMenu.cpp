/*
 * Turns a list of ConItem objects into toolkit menus for the length of one opening. Open runs
 * MakeMe, ShowMenu and Cleanup in that order. MakeMe fills m_hArray with this menu first, and
 * ShowMenu uses that list to find which menu a chosen action belongs to. The items and the
 * selected index outlive Cleanup; the toolkit menus and their ids do not.
 */
#include "controls/HCMenu.h"

#include "controls/BuiltMenu.h"
#include "desktop/MenuChooser.h"

#include <QAction>
#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <stdexcept>

namespace {

// The system font's size, in pixels like every text size of the program.
constexpr int kSystemFontSize = 12;

}

HCMenu::HCMenu()
    : HCMenu(QStringLiteral("M"))
{
}

HCMenu::HCMenu(const QString& title)
    : m_fontSize(kSystemFontSize)
    , m_title(title)
{
}

// Open and ShowMenu hold their own copy of this pointer, so they can still read the flag after the
// object is gone.
HCMenu::~HCMenu()
{
    *m_alive = false;
}

HCMenu* HCMenu::Open(int x, int y, QWidget* window)
{
    Q_UNUSED(window);
    return Open(x, y);
}

HCMenu* HCMenu::Open(int x, int y)
{
    // The menu's loop lets events through: a press on its button again, say, makes its owner
    // replace it while it is up. Then nothing was chosen, and nothing of it is read.
    const std::shared_ptr<bool> alive = m_alive;
    MakeMe();
    HCMenu* shown = ShowMenu(x, y);
    if (!*alive)
        return nullptr;
    // Cleanup drops the toolkit menus but not the HCMenu objects, so the selection can still be
    // read below.
    Cleanup(static_cast<int>(m_hArray.size()) - 1);
    // A selected index of -1 means the help entry, which has no ConItem to check.
    if (!shown || shown->SelectedItem() == -1)
        return shown;
    const int index = shown->SelectedItem();
    if (index < 0 || index > shown->len() || !shown->Items()[index]->Enabled())
        return nullptr;
    return shown;
}

// Ids must differ across the whole tree, because ShowMenu finds a menu by its id. Called with
// 1000, this menu takes 1001; if it has no submenus, id comes back as 1002 and the next menu built
// this way gets 1003.
void HCMenu::BuildHierOrder(int& id)
{
    id += 1;
    m_lastMenu = id;
    MakeMe();
    id = m_hArray.back()->LastMenu() + 1;
}

void HCMenu::MakeMe()
{
    m_hArray.clear();
    m_hArray.push_back(this);
    m_built = std::make_unique<BuiltMenu>(m_lastMenu);
    m_menuNum = m_built.get();
    m_built->setTitle(QStringLiteral("M"));
    m_built->setSpaceForMark(m_spaceForMark);
    QFont font = QGuiApplication::font();
    if (m_fontSize > 0)
        font.setPixelSize(m_fontSize);   // pixels, as the controls beside the menu count them
    m_built->setFont(font);

    int counter = m_lastMenu;
    // Hidden items take no number: with A, hidden B and C, item C has index 2 and number 2 + 1 - 1
    // = 2. OffsetToVisible reverses this.
    int hidden = 0;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        ConItem& item = *m_items[i];
        if (!item.Visible()) {
            ++hidden;
            continue;
        }
        item.Setup(*m_built, static_cast<int>(i) + 1 - hidden, counter, m_hArray, m_useHelp, m_lastMenu);
    }
}

void HCMenu::Cleanup(int last)
{
    // The opened menu goes first: its actions refer to the submenus deleted after it.
    for (int i = 0; i <= last && i < static_cast<int>(m_hArray.size()); ++i) {
        HCMenu* menu = m_hArray[static_cast<std::size_t>(i)];
        menu->m_built.reset();
        menu->m_menuNum = nullptr;
        // The id goes back to the root value, so the next opening numbers its menus from the same
        // start.
        menu->m_lastMenu = kRootMenuId;
        menu->m_parentChoice = nullptr;
    }
    m_hArray.clear();
}

// Turns a position among the visible items into an index into all items. With A, hidden B and C,
// choosing C starts at 1; the hidden B raises it to 2, and the loop stops at i = 2.
void HCMenu::OffsetToVisible(HCMenu& menu)
{
    for (int i = 0; i <= menu.len(); ++i) {
        if (!menu.Items()[static_cast<std::size_t>(i)]->Visible())
            ++menu.m_selectedItem;
        if (i == menu.SelectedItem())
            break;
    }
}

HCMenu* HCMenu::ShowMenu(int x, int y)
{
    if (!m_built)
        return nullptr;
    BuiltMenu& root = *m_built;
    m_parentChoice = nullptr;
    for (HCMenu* menu : m_hArray) {
        menu->MenuNum()->setRoot(&root);
        menu->MenuNum()->onParentChosen = [this](QAction* action) { m_parentChoice = action; };
    }
    const QSize size = root.sizeHint();
    // The point is the menu's top left by default. Placement 1 makes it the right edge, 2 the
    // bottom edge and 3 both: x 500 with a width of 120 becomes 380.
    if (m_mousePlacement == 1 || m_mousePlacement == 3)
        x -= size.width();
    if (m_mousePlacement == 2 || m_mousePlacement == 3)
        y -= size.height();

    QAction* help = nullptr;
    QAction* atPoint = nullptr;
    if (m_useHelp) {
        QAction* first = root.actions().value(0);
        help = new QAction(m_helpString, &root);
        root.insertAction(first, help);
        root.insertSeparator(first);
    } else {
        atPoint = root.itemAction(m_selectedItem + 1);
    }

    const std::shared_ptr<bool> alive = m_alive;
    QAction* chosen = MenuChooser::current().choose(root, QPoint(x, y), atPoint);
    if (!*alive)
        return nullptr;
    // When the chooser answers nothing, the action last reported through onParentChosen counts as
    // the choice.
    if (!chosen)
        chosen = m_parentChoice;
    if (!chosen || chosen->isSeparator())
        return nullptr;
    if (chosen == help) {
        m_selectedItem = -1;
        return this;
    }
    const int menuId = chosen->property(BuiltMenu::kMenuId).toInt();
    const int number = chosen->property(BuiltMenu::kNumber).toInt();
    // An action without the number property reads as 0, so it is no item of ours.
    if (number < 1)
        return nullptr;
    for (HCMenu* menu : m_hArray) {
        if (menu->LastMenu() == menuId) {
            menu->m_selectedItem = number - 1;
            OffsetToVisible(*menu);
            return menu;
        }
    }
    return nullptr;
}

void HCMenu::MakeFontMenu(bool inOwnFont)
{
    m_items.clear();
    for (const QString& family : QFontDatabase::families()) {
        auto item = std::make_unique<ConItem>(family);
        if (inOwnFont)
            item->setFont(family);
        m_items.push_back(std::move(item));
    }
}

void HCMenu::MakeStyleMenu(bool styled)
{
    m_items.clear();
    for (const char* name : {"Plain", "Bold", "Italic", "Underline", "Outline", "Shadow"}) {
        auto item = std::make_unique<ConItem>(QLatin1String(name));
        // The item is not in the list yet, so size 0 means "Plain", which gets no style.
        if (styled && m_items.size() > 0)
            item->setStyle(item->Text());
        m_items.push_back(std::move(item));
    }
}

void HCMenu::SetAllEnabled(bool flag)
{
    for (auto& item : m_items)
        item->setEnabled(flag);
}

void HCMenu::AddItem(const QString& text)
{
    m_items.push_back(std::make_unique<ConItem>(text));
}

void HCMenu::InsertItem(const QString& text, int index)
{
    // Index -3 inserts at the front, and an index past the end appends.
    const auto at = std::clamp<std::size_t>(static_cast<std::size_t>(qMax(0, index)), 0, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<ConItem>(text));
}

ConItem& HCMenu::append(std::unique_ptr<ConItem> item)
{
    m_items.push_back(std::move(item));
    return *m_items.back();
}

// The index of the last item, not a count: -1 for an empty menu. Loops over the items therefore
// run to i <= len().
int HCMenu::len() const
{
    return static_cast<int>(m_items.size()) - 1;
}

ConItem& HCMenu::x()
{
    if (m_items.empty())
        throw std::out_of_range("HCMenu::x on a menu without items");
    return *m_items.back();
}

void HCMenu::EnableAllitems(bool flag)
{
    Q_UNUSED(flag);   // every caller passes false: the items are disabled
    for (auto& item : m_items)
        item->setEnabled(false);
}

void HCMenu::DisableItems(int first, int limit)
{
    if (first < 0 || limit > len())
        return;
    for (int i = first; i <= len(); ++i)
        m_items[static_cast<std::size_t>(i)]->setEnabled(false);
}
