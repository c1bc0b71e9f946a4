/*
 * Runs pop-up menus for callers that wait for a choice, either on screen or from a script. The
 * shown chooser blocks in QMenu::exec, with an application-wide event filter alive for just that
 * time, and hands a right click that closed the menu on to the window beneath it. The scripted
 * chooser takes a copy of what the menu would show, then uses up the next queued answer to pick an
 * action. An Installed object swaps the current chooser and puts the previous one back when it
 * goes.
 */
#include "desktop/MenuChooser.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>

#include <optional>

namespace {

// A contextual click outside an open menu closes it, and the X11 desktop keeps that click from
// the place it fell on: the next contextual click there would only have opened nothing. Kept
// while the menu is up, it goes to the program's window under it once the menu closed, where it
// opens that place's menu at once. Other clicks only close the menu, as on the desktop.
class ClosingClick : public QObject {
public:
    // Filters the events of the whole application until the object is destroyed, when QObject
    // takes the filter out by itself.
    ClosingClick() { qApp->installEventFilter(this); }

    // Must run after the menu has closed, or the menu itself could still be the widget found at
    // the point. The click is dropped when it fell on none of the program's windows, when a menu
    // or another popup is up, or when a modal dialog other than the clicked window is active.
    void replay() const
    {
        if (!m_press)
            return;
        QWidget* target = QApplication::widgetAt(m_press->global);
        QWindow* window = target ? target->window()->windowHandle() : nullptr;
        const QWidget* modal = QApplication::activeModalWidget();
        if (!window || onAMenu(m_press->global) || QApplication::activePopupWidget()
            || (modal && target->window() != modal))
            return;
        const QPointF local = window->mapFromGlobal(m_press->global);
        // The events are posted, not sent, so they are handled once control is back in an event
        // loop and not inside choose. The queue owns and deletes them.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // Qt's buttons state describes the moment after the event: the right button is held
            // after its press and no longer after its release.
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton;
            QCoreApplication::postEvent(window, new QMouseEvent(type, local, QPointF(m_press->global), Qt::RightButton,
                                                                held, m_press->modifiers));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched)
        // While the menu is up, every press comes to it or its window; a quick second click
        // comes as a double click.
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint global = press->globalPosition().toPoint();
        // A right click on the menu or a submenu is the menu's own business and is not kept.
        if (press->button() == Qt::RightButton && !onAMenu(global))
            m_press = Press{global, press->modifiers()};
        // False in every case: the filter only watches, and the menu still gets the press that
        // closes it.
        return false;
    }

private:
    // Where a menu, or one of its submenus, takes the click itself.
    static bool onAMenu(const QPoint& global)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMenu*>(w) && w->isVisible() && w->rect().contains(w->mapFromGlobal(global)))
                return true;
        }
        return false;
    }

    struct Press {
        QPoint global;
        Qt::KeyboardModifiers modifiers;
    };
    std::optional<Press> m_press;
};

// Copies values instead of keeping the actions, so a recorded showing stays readable after its
// menu is gone. Submenus are copied recursively.
std::vector<ScriptedMenuChooser::Entry> entriesOf(const QMenu& menu)
{
    std::vector<ScriptedMenuChooser::Entry> entries;
    for (QAction* action : menu.actions()) {
        ScriptedMenuChooser::Entry entry;
        entry.text = MenuChooser::shownText(*action);
        entry.separator = action->isSeparator();
        entry.enabled = action->isEnabled();
        entry.checkable = action->isCheckable();
        entry.checked = action->isChecked();
        // A property the menu builder did not set reads as an empty mark, indent 0 and an invalid
        // colour.
        entry.mark = action->property(MenuItemLook::kMark).toString();
        entry.indent = action->property(MenuItemLook::kIndent).toInt();
        entry.color = action->property(MenuItemLook::kColor).value<QColor>();
        entry.shortcut = action->shortcut();
        entry.hasIcon = !action->icon().isNull();
        entry.font = action->font();
        if (QMenu* sub = action->menu()) {
            entry.hasSubmenu = true;
            entry.submenu = entriesOf(*sub);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}

MenuChooser& MenuChooser::standard()
{
    static ShownMenuChooser shown;
    return shown;
}

// "Cut && Paste" becomes "Cut & Paste"; a single & is left as it is stored.
QString MenuChooser::shownText(const QAction& action)
{
    QString text = action.text();
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

// The previous chooser is read in the initialiser, before install replaces it. The chooser is held
// by address and must outlive this object; nested objects must end in reverse order for the right
// one to come back.
MenuChooser::Installed::Installed(MenuChooser& chooser)
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(&chooser);
}

MenuChooser::Installed::~Installed()
{
    install(m_previous);
}

QAction* ShownMenuChooser::choose(QMenu& menu, const QPoint& point, QAction* atAction)
{
    // Has to exist before exec starts, since the press it waits for arrives while exec is running.
    const ClosingClick closing;
    QAction* chosen = menu.exec(point, atAction);
    if (!chosen)
        closing.replay();
    return chosen;
}

// The path is copied now but looked up only when a menu is shown, so it may name items of a menu
// not yet built.
void ScriptedMenuChooser::answerWithPath(const QStringList& path)
{
    m_answers.push_back([path](QMenu& menu) { return findPath(menu, path); });
}

// Takes up one turn in the queue, as if the user had closed that menu.
void ScriptedMenuChooser::answerNothing()
{
    m_answers.push_back([](QMenu&) -> QAction* { return nullptr; });
}

void ScriptedMenuChooser::answer(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

QAction* ScriptedMenuChooser::choose(QMenu& menu, const QPoint& point, QAction* atAction)
{
    Showing showing;
    showing.point = point;
    showing.atText = atAction ? MenuChooser::shownText(*atAction) : QString();
    showing.size = menu.sizeHint();
    showing.font = menu.font();
    showing.entries = entriesOf(menu);
    // Recorded before any answer is sought, so a menu shown with an empty script is still on
    // record.
    m_showings.push_back(std::move(showing));
    if (m_answers.empty())
        return nullptr;
    // Taken off the queue before it runs: an answer that opens another menu gets the next answer
    // there, not itself again.
    const Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    return answer(menu);
}

QStringList ScriptedMenuChooser::lastTexts() const
{
    QStringList texts;
    if (m_showings.empty())
        return texts;
    for (const Entry& entry : m_showings.back().entries)
        texts << (entry.separator ? QStringLiteral("-") : entry.text);
    return texts;
}

// For {"View", "Zoom"} it finds "View" in the menu, steps into its submenu and finds "Zoom" there.
// The first of equal texts wins, and disabled actions match too. An empty path, an unknown text or
// a step below an item without a submenu gives null.
QAction* ScriptedMenuChooser::findPath(QMenu& menu, const QStringList& path)
{
    QMenu* level = &menu;
    QAction* found = nullptr;
    for (const QString& text : path) {
        if (!level)
            return nullptr;
        found = nullptr;
        for (QAction* action : level->actions()) {
            if (!action->isSeparator() && MenuChooser::shownText(*action) == text) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        level = found->menu();
    }
    return found;
}
