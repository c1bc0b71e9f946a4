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
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return shown;
}

bool isPlainCheck(const QString& mark)
{
    return mark == ConItem::checkMark() || mark == QStringLiteral("\u2713");
}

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
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ConItem.resourceIcon"));
    }
    return {};
}

}

ConItem::ConItem()
    : FontColor(systemTextColor())
{
}

ConItem::ConItem(const QString& text)
    : ConItem()
{
    Text = text;
}

ConItem::ConItem(const QString& text, const FolderItem& item)
    : ConItem(text)
{
    Userf = item;
}

// Every property zero, false or empty: the item a nil file gives, hidden and disabled.
ConItem::ConItem(Blank)
    : Mark()
    , Enabled(false)
    , Font()
    , Visible(false)
    , IconEnabled(false)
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
    Checked = false;
    Mark = checkMark();
    Enabled = true;
    Font = QStringLiteral("System");
    Visible = true;
    FontColor = systemTextColor();
    IconEnabled = true;
    Text = item.DisplayName();
    if (Text.startsWith(QLatin1Char('+'))) {
        Text.remove(0, 1);
        Enabled = false;
    }
    Userf = item;
    const QIcon icon = FileIcons::iconFor(item.path());

    // Directory() is false for a link, so a link to a folder is an item, never a submenu.
    if (item.Directory() && expand && depth < kMaxFolderDepth) {
        Hierarchical = true;
        HierMenu = std::make_unique<HCMenu>();
        for (const FolderItem& child : item.children()) {
            if (!child.Exists())
                continue;
            const QString name = child.Name();
            const QString first = name.left(1);
            if (!showInvisible && (first == QStringLiteral(".") || !child.Visible()))
                continue;
            if (!skipPrefix.isEmpty() && first == skipPrefix)
                continue;
            auto sub = std::unique_ptr<ConItem>(new ConItem(Blank{}));
            sub->fillFromFolderItem(child, expand, false, QStringLiteral("#"), tag, depth + 1);
            sub->UserInt = tag;
            if (first == QStringLiteral("=")) {
                sub->Text.remove(0, 1);
                sub->Enabled = false;
            }
            HierMenu->Items.push_back(std::move(sub));
        }
    }
    if (!icon.isNull()) {
        IconRef = icon;
        seticonid(1);
    }
}

ConItem::~ConItem() = default;

QString ConItem::checkMark()
{
    return QString(QChar(18));
}

QColor ConItem::systemTextColor()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Text);
}

void ConItem::seticonid(int id)
{
    IconID = id;
    IconType = 1;
}

void ConItem::check(const QString& mark)
{
    Checked = true;
    Mark = mark;
}

void ConItem::checkit()
{
    Checked = true;
}

int ConItem::styleBits() const
{
    int bits = 0;
    for (const StyleWord& row : kStyleWords) {
        if (Style.contains(QLatin1String(row.word), Qt::CaseInsensitive))
            bits |= row.bit;
    }
    return bits;
}

void ConItem::Setup(BuiltMenu& menu, int number, int& counter, std::vector<HCMenu*>& menus, bool useHelp,
                    int menuId)
{
    Q_UNUSED(useHelp);   // the help item is added in front of the items, not counted among them
    if (!Visible)
        return;
    const QString text = Text.isEmpty() ? QStringLiteral(" ") : Text;
    QAction* action = nullptr;
    if (InhibitNewItem) {
        InhibitNewItem = false;
        action = menu.itemAction(number);
    }
    if (!action) {
        action = text == QStringLiteral("-") ? menu.addSeparator() : menu.addAction(QString());
        action->setProperty(BuiltMenu::kNumber, number);
        action->setProperty(BuiltMenu::kMenuId, menuId);
    }
    if (!action->isSeparator())
        action->setText(asMenuText(text));

    if (Commandkey) {
        action->setShortcut(MacKeyCodes::menuShortcut(CommandKeyCode, CommandkeyMod));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    action->setProperty(MenuItemLook::kIndent, IndentLevel);
    if (Checked) {
        if (isPlainCheck(Mark)) {
            action->setCheckable(true);
            action->setChecked(true);
        } else {
            action->setProperty(MenuItemLook::kMark, Mark);
        }
    }
    if (IconID != 0) {
        const QIcon icon = IconType == 0 ? resourceIcon(IconID) : IconType == 1 ? IconRef : QIcon();
        if (!icon.isNull())
            action->setIcon(IconEnabled ? icon : dimmed(icon));
    }

    QFont font = menu.font();
    const int bits = styleBits();
    font.setBold(bits & 1);
    font.setItalic(bits & 2);
    font.setUnderline(bits & 4);
    if (!Font.isEmpty() && Font.compare(QStringLiteral("system"), Qt::CaseInsensitive) != 0)
        font.setFamilies({Font});
    if (font != menu.font())
        action->setFont(font);

    if (FontColor.rgb() != systemTextColor().rgb())
        action->setProperty(MenuItemLook::kColor, FontColor);
    if (!Enabled)
        action->setEnabled(false);

    if (Hierarchical && HierMenu) {
        HierMenu->BuildHierOrder(counter);
        for (HCMenu* built : HierMenu->HArray)
            menus.push_back(built);
        HierMenu->HArray.clear();
        action->setMenu(HierMenu->MenuNum);
        if (HierSelectable)
            action->setProperty(BuiltMenu::kParentSelectable, true);
    }
}
