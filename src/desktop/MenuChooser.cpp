#include "desktop/MenuChooser.h"

#include <QAction>
#include <QMenu>

namespace {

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

QString MenuChooser::shownText(const QAction& action)
{
    QString text = action.text();
    text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return text;
}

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
    return menu.exec(point, atAction);
}

void ScriptedMenuChooser::answerWithPath(const QStringList& path)
{
    m_answers.push_back([path](QMenu& menu) { return findPath(menu, path); });
}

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
    m_showings.push_back(std::move(showing));
    if (m_answers.empty())
        return nullptr;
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
