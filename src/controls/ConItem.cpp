/*
 * Turns the stored description of one menu entry into a toolkit action when its menu is built. An
 * entry starts from plain defaults or is filled from a file or folder, and a folder can
 * recursively grow a submenu of its children. The setters only change fields; Setup reads those
 * fields, adds an action to the menu it is given and, for an entry with a submenu, builds that too
 * and hands the resulting menus to the caller. Changing an entry afterwards does not alter an
 * action already made from it.
 */
#include "controls/ConItem.h"

#include "controls/BuiltMenu.h"
#include "controls/HCMenu.h"
#include "desktop/FileIcons.h"
#include "desktop/MacKeyCodes.h"
#include "desktop/MenuChooser.h"
#include "resources/ProjectPictures.h"
#include "foundation/Exc.h"

#include <QAction>
#include <QGuiApplication>
#include <QPalette>

namespace {

struct StyleWord {
    const char* word;
    int bit;
};

constexpr StyleWord kStyleWords[] = {
    {"bold", 1}, {"italic", 2}, {"underline", 4}, {"outline", 8}, {"shadow", 16},
};

// Menus give "&" and a tab a meaning of their own; item texts are shown as they stand.
QString asMenuText(const QString& text)
{
    QString shown = text;
    // Doubling keeps the ampersand visible instead of marking a shortcut letter: "Save & Quit"
    // becomes "Save && Quit".
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shown;
}

bool isPlainCheck(const QString& mark)
{
    return mark == ConItem::checkMark() || mark == QStringLiteral("\u2713");
}

// Stores the disabled rendering as the normal picture, so the icon looks dimmed even while its
// action stays enabled. An icon that lists no sizes is rendered once at 16 by 16.
QIcon dimmed(const QIcon& icon)
{
    QIcon result;
    for (const QSize& size : icon.availableSizes())
        result.addPixmap(icon.pixmap(size, QIcon::Disabled));
    if (result.isNull())
        result.addPixmap(icon.pixmap(QSize(16, 16), QIcon::Disabled));
    return result;
}

// A colour icon of the application's own resources, by its id. Colour icons have ids of their
// own, so a picture with the same id (a title-bar button's) is never the answer.
QIcon resourceIcon(int id)
{
    try {
        for (const ProjectPictures::MenuIcon& icon : ProjectPictures::menuIcons()) {
            if (icon.id != id || !icon.picture)
                continue;
            if (const PictureRef picture = icon.picture())
                return QIcon(QPixmap::fromImage(picture->composed()));
            // The first entry with this id settles the answer; if its picture comes back null, the
            // result is an empty icon.
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ConItem.resourceIcon"));
    }
    return {};
}

}

ConItem::ConItem()
    : m_fontColor(systemTextColor())
{
}

ConItem::ConItem(const QString& text)
    : ConItem()
{
    m_text = text;
}

ConItem::ConItem(const QString& text, const FolderItem& item)
    : ConItem(text)
{
    m_userf = item;
}

// Every property zero, false or empty: the item a nil file gives, hidden and disabled.
ConItem::ConItem(Blank)
    : m_mark()
    , m_enabled(false)
    , m_font()
    , m_visible(false)
    , m_iconEnabled(false)
{
}

ConItem::ConItem(const FolderItem& item, bool expand, bool showInvisible, const QString& skipPrefix, int tag)
    : ConItem(Blank{})
{
    if (item.isNil())
        return;
    fillFromFolderItem(item, expand, showInvisible, skipPrefix, tag, 0);
}

void ConItem::fillFromFolderItem(const FolderItem& item, bool expand, bool showInvisible, const QString& skipPrefix,
                                 int tag, int depth)
{
    m_checked = false;
    m_mark = checkMark();
    m_enabled = true;
    m_font = QStringLiteral("System");
    m_visible = true;
    m_fontColor = systemTextColor();
    m_iconEnabled = true;
    m_text = item.DisplayName();
    // A leading "+" is a marker, not part of the name: "+Tools" shows as a dimmed "Tools".
    if (m_text.startsWith(QLatin1Char('+'))) {
        m_text.remove(0, 1);
        m_enabled = false;
    }
    m_userf = item;
    const QIcon icon = FileIcons::iconFor(item.path());

    // Directory() is false for a link, so a link to a folder is an item, never a submenu.
    if (item.Directory() && expand && depth < kMaxFolderDepth) {
        // The top item has depth 0, so folders at depths 0 to 7 get a submenu and a folder at
        // depth 8 stays a plain item.
        m_hierarchical = true;
        m_hierMenu = std::make_unique<HCMenu>();
        for (const FolderItem& child : item.children()) {
            if (!child.Exists())
                continue;
            const QString name = child.Name();
            const QString first = name.left(1);
            if (!showInvisible && (first == QStringLiteral(".") || !child.Visible()))
                continue;
            // The comparison is with one character, so skipPrefix has to be exactly one character
            // long to leave anything out.
            if (!skipPrefix.isEmpty() && first == skipPrefix)
                continue;
            auto sub = std::unique_ptr<ConItem>(new ConItem(Blank{}));
            // The caller's showInvisible and skipPrefix govern only the first level; deeper levels
            // hide invisible items and skip names starting with "#".
            sub->fillFromFolderItem(child, expand, false, QStringLiteral("#"), tag, depth + 1);
            // Each level tags the children it creates; the top item's own UserInt stays 0.
            sub->m_userInt = tag;
            if (first == QStringLiteral("=")) {
                sub->m_text = sub->m_text.mid(1);
                sub->m_enabled = false;
            }
            m_hierMenu->append(std::move(sub));
        }
    }
    if (!icon.isNull()) {
        m_iconRef = icon;
        // Setup ignores icons whose id is 0, so any nonzero id serves here; the picture itself
        // comes from m_iconRef.
        seticonid(1);
    }
}

// Defined here because the header only forward-declares HCMenu, and destroying the unique_ptr
// needs the complete type.
ConItem::~ConItem() = default;

QString ConItem::checkMark()
{
    return QString(QChar(18));
}

QColor ConItem::systemTextColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Text);
}

// Also switches to type 1, which makes Setup use m_iconRef. setIconID leaves the type alone, so
// with the default type 0 the id names a resource icon.
void ConItem::seticonid(int id)
{
    m_iconId = id;
    m_iconType = 1;
}

void ConItem::check(const QString& mark)
{
    m_checked = true;
    m_mark = mark;
}

void ConItem::checkit()
{
    m_checked = true;
}

// Finds the words anywhere in the style text, ignoring case and order: "Italic Bold" gives 2 | 1 =
// 3.
int ConItem::styleBits() const
{
    int bits = 0;
    for (const StyleWord& row : kStyleWords) {
        if (m_style.contains(QLatin1String(row.word), Qt::CaseInsensitive))
            bits |= row.bit;
    }
    return bits;
}

void ConItem::Setup(BuiltMenu& menu, int number, int& counter, std::vector<HCMenu*>& menus, bool useHelp,
                    int menuId)
{
    Q_UNUSED(useHelp);   // the help item is added in front of the items, not counted among them
    // A hidden item adds no action, and its submenu is not built either.
    if (!m_visible)
        return;
    const QString text = m_text.isEmpty() ? QStringLiteral(" ") : m_text;
    QAction* action = nullptr;
    if (m_inhibitNewItem) {
        m_inhibitNewItem = false;
        action = menu.itemAction(number);
    }
    if (!action) {
        action = text == QStringLiteral("-") ? menu.addSeparator() : menu.addAction(QString());
        action->setProperty(BuiltMenu::kNumber, number);
        action->setProperty(BuiltMenu::kMenuId, menuId);
    }
    if (!action->isSeparator())
        action->setText(asMenuText(text));

    if (m_commandkey) {
        action->setShortcut(MacKeyCodes::menuShortcut(m_commandKeyCode, m_commandkeyMod));
        // Widget context keeps the shortcut from firing across the whole window; the next call
        // makes the menu display it all the same.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    action->setProperty(MenuItemLook::kIndent, m_indentLevel);
    if (m_checked) {
        if (isPlainCheck(m_mark)) {
            action->setCheckable(true);
            action->setChecked(true);
        } else {
            action->setProperty(MenuItemLook::kMark, m_mark);
        }
    }
    if (m_iconId != 0) {
        // Type 0 looks the id up among the application's resources, type 1 takes the stored icon,
        // and any other type shows none.
        const QIcon icon = m_iconType == 0 ? resourceIcon(m_iconId) : m_iconType == 1 ? m_iconRef : QIcon();
        if (!icon.isNull())
            action->setIcon(m_iconEnabled ? icon : dimmed(icon));
    }

    QFont font = menu.font();
    const int bits = styleBits();
    // These calls also clear a style, so an entry without "bold" is not bold even if the menu's
    // font is.
    font.setBold(bits & 1);
    font.setItalic(bits & 2);
    font.setUnderline(bits & 4);
    if (!m_font.isEmpty() && m_font.compare(QStringLiteral("system"), Qt::CaseInsensitive) != 0)
        font.setFamilies({m_font});
    if (font != menu.font())
        action->setFont(font);

    // Only a differing colour is attached; rgb() leaves out alpha, so a colour that differs in
    // transparency alone counts as the default.
    if (m_fontColor.rgb() != systemTextColor().rgb())
        action->setProperty(MenuItemLook::kColor, m_fontColor);
    if (!m_enabled)
        action->setEnabled(false);

    if (m_hierarchical && m_hierMenu) {
        // counter is passed on by reference, so nested submenus continue the same run of ids. The
        // build comes first because the next lines collect the menus it made and attach the top
        // one to this action.
        m_hierMenu->BuildHierOrder(counter);
        for (HCMenu* built : m_hierMenu->takeHArray())
            menus.push_back(built);
        action->setMenu(m_hierMenu->MenuNum());
        if (m_hierSelectable)
            action->setProperty(BuiltMenu::kParentSelectable, true);
    }
}
