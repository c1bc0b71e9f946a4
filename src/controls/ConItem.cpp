#include "controls/ConItem.h"

#include "controls/BuiltMenu.h"
#include "controls/HCMenu.h"
#include "platform/MenuChooser.h"
#include "platform/MenuShortcuts.h"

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
        action->setShortcut(MenuShortcuts::fromMacKey(CommandKeyCode, CommandkeyMod));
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
    if (IconID != 0 && IconType == 1 && !IconRef.isNull())
        action->setIcon(IconEnabled ? IconRef : dimmed(IconRef));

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
