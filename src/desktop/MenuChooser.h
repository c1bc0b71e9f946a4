#pragma once

#include "platform/Installable.h"

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QAction;
class QMenu;

// Shows a built pop-up menu and blocks until the user chose an action or closed it.
// Every blocking menu goes through the current chooser, so tests script the answer.
class MenuChooser : public Installable<MenuChooser> {
public:
    virtual ~MenuChooser() = default;

    // point: where the menu opens, in screen coordinates; atAction (may be null) is placed
    // at the point instead of the menu's corner. Answers the chosen action or null.
    virtual QAction* choose(QMenu& menu, const QPoint& point, QAction* atAction) = 0;

    static MenuChooser& standard();   // the shown menu

    // An action's text as the user reads it ("&&" in the stored text is one "&").
    static QString shownText(const QAction& action);

    // Puts a chooser in place for as long as the object lives, then the one before it again.
    class Installed {
    public:
        explicit Installed(MenuChooser& chooser);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        MenuChooser* m_previous;
    };
};

// Action properties through which a menu builder hands its item look to the style that
// draws it; a mark other than the plain check, an indent level, a text colour.
namespace MenuItemLook {
inline constexpr char kMark[] = "menuItemMark";          // QString
inline constexpr char kIndent[] = "menuItemIndent";      // int, levels
inline constexpr char kColor[] = "menuItemColor";        // QColor
}

// The real chooser: QMenu::exec.
class ShownMenuChooser : public MenuChooser {
public:
    QAction* choose(QMenu& menu, const QPoint& point, QAction* atAction) override;
};

// The fake: records what each menu showed and answers from a script; no window opens.
class ScriptedMenuChooser : public MenuChooser {
public:
    struct Entry {
        QString text;
        bool separator = false;
        bool enabled = true;
        bool checkable = false;
        bool checked = false;
        QString mark;
        int indent = 0;
        QColor color;
        QKeySequence shortcut;
        bool hasIcon = false;
        QFont font;
        std::vector<Entry> submenu;
        bool hasSubmenu = false;
    };
    struct Showing {
        QPoint point;
        QString atText;           // text of the action placed at the point, empty for none
        QSize size;               // the menu's size hint
        QFont font;
        std::vector<Entry> entries;
    };
    using Answer = std::function<QAction*(QMenu&)>;

    // Texts from the opened menu down through its submenus.
    void answerWithPath(const QStringList& path);
    void answerNothing();
    void answer(Answer answer);

    QAction* choose(QMenu& menu, const QPoint& point, QAction* atAction) override;

    const std::vector<Showing>& showings() const { return m_showings; }
    // Texts of the last shown menu's top level, separators as "-".
    QStringList lastTexts() const;

    static QAction* findPath(QMenu& menu, const QStringList& path);

private:
    std::deque<Answer> m_answers;
    std::vector<Showing> m_showings;
};
