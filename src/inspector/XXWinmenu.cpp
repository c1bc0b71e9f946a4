/*
 * Gives a button that pops up one of two menus when pressed and carries out the chosen entry. The
 * press notes the window's screen, then m_id picks the web menu (0) or the window menu (any other
 * value). Both go through runMenu, which builds and shows the menu and hands back the chosen
 * entry's text; md0 and md1 compare that text to pick the action. Entry texts therefore serve as
 * keys, and a changed wording must be changed in the list, the comparison and the entryBuilt table
 * alike.
 */
#include "inspector/XXWinmenu.h"

#include "foundation/Exc.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"
#include "windows/WindowShell.h"

#include <QPointer>

#include <cstddef>
#include <exception>

namespace {

// The window menu opens upward when the screen's free height is below the button's top plus
// this much; the web menu, being short, below the top plus kWebMenuRoom.
constexpr int kWindowMenuRoom = 205;
constexpr int kWebMenuRoom = 51;
constexpr int kOpenUpward = 2;

// The member pointer names the shell method that opens the area's window, so Preview and Comment
// share these steps: record the area as having its own window, open it, show the item again, then
// position everything.
void showAreaInWindow(int area, void (InspectorShell::*open)())
{
    AreaLayoutModel::current().setAreaState(area, AreaLayout::kOwnWindow);
    (InspectorShell::current().*open)();
    ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    InspectorShell::current().MposAll(true, true);
}

// Whether the part of the program an entry goes to is built; the others stay disabled, as in
// the menu bar.
bool entryBuilt(const QString& text)
{
    using Command = InspectorShell::MenuCommand;
    const struct {
        const char* text;
        Command part;
    } parts[] = {
        {"Preview", Command::AreaLayout},
        {"Comment", Command::AreaLayout},
        {"History", Command::HistoryWindow},
        {"Path", Command::PathWindow},
        {"IPTC/QT Field Info", Command::FieldProperties},
        {"Start Presentation", Command::Presentation},
        {"Close Presentation", Command::Presentation},
        {"Reset Window Positions", Command::WindowReset},
        {"Ostrel website", Command::MakerPages},
        {"Version check", Command::MakerPages},
    };
    // Texts without a row, such as "All Windows to Front" and the "-" entries, fall through and
    // count as built.
    for (const auto& row : parts) {
        if (text == QLatin1String(row.text))
            return InspectorShell::current().hasMenuCommand(row.part);
    }
    return true;
}

}

XXWinmenu::XXWinmenu(QWidget* parent)
    : TembryButton(parent)
{
    events.mousedown = [this](int x, int y) { return mousedown(x, y); };
}

XXWinmenu::~XXWinmenu() = default;

QStringList XXWinmenu::windowMenuTexts()
{
    // Asked each time the menu is built, so the one presentation entry offers to close while a
    // presentation runs and to start otherwise.
    const bool presenting = AreaLayoutModel::current().EzuS() != 0;
    return {QStringLiteral("Preview"),
            QStringLiteral("Comment"),
            QStringLiteral("History"),
            QStringLiteral("Path"),
            QStringLiteral("IPTC/QT Field Info"),
            QStringLiteral("-"),
            presenting ? QStringLiteral("Close Presentation") : QStringLiteral("Start Presentation"),
            QStringLiteral("-"),
            QStringLiteral("All Windows to Front"),
            QStringLiteral("-"),
            QStringLiteral("Reset Window Positions")};
}

QStringList XXWinmenu::webMenuTexts()
{
    return {QStringLiteral("Ostrel website"), QStringLiteral("Version check")};
}

bool XXWinmenu::mousedown(int x, int y)
{
    try {
        class list* window = existingList();
        // Looked up at every press, since the window may have moved to another screen; runMenu
        // uses it as an index into the screen list. Without a window it is 0.
        m_myscreen = window ? window->GetMyScreen() : 0;
        return m_id != 0 ? md1(x, y) : md0(x, y);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXWinmenu.MouseDown"));
        return false;
    }
}

// Shows the texts as a menu at the button and returns the chosen one, or an empty string when
// nothing was chosen. limit is the free screen height below which the menu opens upward.
QString XXWinmenu::runMenu(const QStringList& texts, int limit)
{
    // Held here while it is up: a press that comes again meanwhile (the menu's loop lets events
    // through) builds a menu of its own and must not free this one under its loop.
    auto shown = std::make_unique<HCMenu>();
    shown->setFontSize(Masse::Emenufontsize);
    for (const QString& text : texts) {
        shown->append(std::make_unique<ConItem>(text));
        shown->Items().back()->setEnabled(entryBuilt(text));
    }
    const int x = windowLeft() + left() + 1;
    const int y = windowTop() + top() + 1;
    const QList<ScreenArea> screens = WindowModul::screenAreas();
    // With the button's top at 900 the window menu passes 1105 and the web menu 951, so on a
    // screen with 1080 free the first opens upward and the second does not. A screen index outside
    // the list leaves the placement alone.
    if (m_myscreen >= 0 && m_myscreen < screens.size() && screens.at(m_myscreen).available.height() < limit)
        shown->setMousePlacement(kOpenUpward);
    // The button can be destroyed while the menu's loop runs; the guarded pointer then turns null
    // and m_menu must not be touched.
    const QPointer<XXWinmenu> self(this);
    HCMenu* chosen = shown->Open(x, y, window());
    QString text;
    // The text is copied while shown still owns the menu that chosen may point to.
    if (chosen && chosen->SelectedItem() >= 0 && std::size_t(chosen->SelectedItem()) < chosen->Items().size())
        text = chosen->Items()[std::size_t(chosen->SelectedItem())]->Text();
    // Otherwise the finished menu is freed with shown on return.
    if (self)
        m_menu = std::move(shown);
    return text;
}

// Past runMenu this uses no member of the button, which may be gone by then; keep it so when
// adding entries. An empty text matches no branch, so a dismissed menu does nothing.
bool XXWinmenu::md1(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        if (!ItemSet::shared().rules())
            return false;
        const QString text = runMenu(windowMenuTexts(), windowTop() + top() + kWindowMenuRoom);
        if (text == QLatin1String("Preview"))
            showAreaInWindow(AreaLayout::kPreview, &InspectorShell::MopenList2);
        else if (text == QLatin1String("Comment"))
            showAreaInWindow(AreaLayout::kComment, &InspectorShell::MopenList4);
        else if (text == QLatin1String("History"))
            InspectorShell::current().MshowHistorywindow();
        else if (text == QLatin1String("Path"))
            InspectorShell::current().Mshowpathwindow();
        else if (text == QLatin1String("IPTC/QT Field Info"))
            InspectorShell::current().showFieldProperties();
        else if (text == QLatin1String("Start Presentation"))
            InspectorShell::current().showpresenter();
        else if (text == QLatin1String("Close Presentation"))
            WindowShell::current().endPresentation(true);
        else if (text == QLatin1String("All Windows to Front"))
            WindowModul::MWallWindowsToFront();
        else if (text == QLatin1String("Reset Window Positions"))
            InspectorShell::current().Mwindowreset();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXWinmenu.md1"));
    }
    return false;
}

bool XXWinmenu::md0(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        // Without rules no menu appears at all, as in md1.
        if (!ItemSet::shared().rules())
            return false;
        const QString text = runMenu(webMenuTexts(), windowTop() + top() + kWebMenuRoom);
        if (text == QLatin1String("Ostrel website"))
            InspectorShell::current().Qwebsite();
        else if (text == QLatin1String("Version check"))
            InspectorShell::current().Qversioncheck();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXWinmenu.md0"));
    }
    return false;
}
