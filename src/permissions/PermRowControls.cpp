/*
 * Implements the buttons of the permission row, which share one model, PermissionsModul::PermCurr,
 * and one lock state, PermisUnlocked. loadPermissions fills the model from the shown items, and
 * the showPermissions methods then bring captions, icons and enabling into line with it. A click
 * on a pop-up builds a fresh menu, opens it below the control and hands the choice to the model. A
 * result of 0 means the items changed and raises Ereloaditem. The model pointer may be null, so it
 * is checked before use.
 */
#include "permissions/PermRowControls.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "permissions/PermAccounts.h"
#include "permissions/PermClass.h"
#include "permissions/PermMenu.h"
#include "resources/ProjectPictures.h"
#include "settings/PermissionsModul.h"

#include <QCoreApplication>

namespace {

// The control's bottom-left corner on the screen, where its menu opens.
QPoint belowControl(const QWidget& control)
{
    return control.mapToGlobal(QPoint(0, control.height()));
}

// Pops the menu up below the control and carries out the choice; true when the items changed.
bool popAndExecute(QWidget& control, std::unique_ptr<HCMenu>& kept, std::unique_ptr<HCMenu> menu)
{
    // The control keeps the menu from before it opens until the next click, because the choice
    // Open answers is used after the menu has closed.
    kept = std::move(menu);
    PermClass* model = PermissionsModul::PermCurr;
    if (!kept || !model)
        return false;
    const QPoint at = belowControl(control);
    return model->ExecuteMenuCommands(kept->Open(at.x(), at.y()), at.x(), at.y()) == 0;
}

void raiseEvent(const std::function<void()>& event)
{
    // Calling an empty std::function throws, and a control may have no handler set.
    if (event)
        event();
}

}

PermLock::PermLock(QWidget* parent)
    : TembryButton(parent)
{
    // There is one slot for the whole class, so the lock built last is the one that hears of
    // changes made elsewhere.
    PermClass::lockChanged = [this](bool unlocked) { setfromexternal(unlocked); };
    events.action = [this] {
        // The flag is flipped first; both calls below pass on its new value.
        PermissionsModul::PermisUnlocked = !PermissionsModul::PermisUnlocked;
        setEnable(PermissionsModul::PermisUnlocked);
        set(PermissionsModul::PermisUnlocked);
    };
}

PermLock::~PermLock()
{
    // The stored callback captures this object and must not outlive it.
    PermClass::lockChanged = nullptr;
}

void PermLock::open()
{
    setButtonType(11);
    TembryButton::open();
    setEnable(PermissionsModul::PermisUnlocked);
    setMaskIcon(PermissionsModul::PermisUnlocked ? XschlossAuf() : XschlossZu());
}

void PermLock::setEnable(bool enabled)
{
    try {
        globalrunning::ccc(QStringLiteral("----------setenable von lock") + (enabled ? QLatin1Char('1') : QLatin1Char('0')));
        XZelmoArray* set = ItemSet::shared().rules();
        // Fields are enabled only with a selection to edit; disabling does not ask for one.
        if (enabled && (!set || !set->hasSelection()))
            return;
        // Searches the whole window, since the fields are not children of the lock. PermCustom is
        // passed over: its menu disables the sets itself while locked and keeps "Customize..."
        // usable.
        for (QWidget* control : window()->findChildren<QWidget*>()) {
            auto* editing = dynamic_cast<PermControl*>(control);
            if (editing && !qobject_cast<PermCustom*>(control))
                editing->setenabled(enabled);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermLock.setEnable"));
    }
}

void PermLock::set(bool unlocked)
{
    if (unlocked) {
        setMaskIcon(XschlossAuf());
        return;
    }
    // Locking also gives up the authorization obtained for changes; unlocking only swaps the
    // picture.
    PermissionChanges::revokeAuthorization();
    setMaskIcon(XschlossZu());
}

void PermLock::setfromexternal(bool unlocked)
{
    // Brings the row into line with the given state without writing PermisUnlocked, which is the
    // caller's part.
    setEnable(unlocked);
    set(unlocked);
    if (isVisible())
        redraw();
}

PermSuperSpot::PermSuperSpot(QWidget* parent)
    : TembryButton(parent)
{
}

void PermSuperSpot::open()
{
    setButtonType(3);
    setColored(true);
    TembryButton::open();
    if (opened)
        opened();
}

int PermSuperSpot::accessDigit(int myUID, const QList<int>& myGroupIDs, int itemUID, int itemGID,
                               const std::array<int, 3>& digits)
{
    // The first class that fits decides, even if a later one allows more: with digits 0, 6, 6 the
    // item's owner gets 0 although a member of its group gets 6.
    if (myUID == itemUID)
        return digits[0];
    if (myGroupIDs.contains(itemGID))
        return digits[1];
    return digits[2];
}

void PermSuperSpot::setColor(int myUID, const QList<int>& myGroupIDs, int itemUID, int itemGID, int itemMode)
{
    // Cleared first because the read and write case below sets no colour and would otherwise keep
    // the last one.
    setColoringIcon(nullptr);
    const PermClass* model = PermissionsModul::PermCurr;
    // Without one known mode for all the items there is no single access to show, so the spot is
    // left blank. count is the last index, hence negative for no items.
    if (itemMode == -2 || itemMode == -1 || itemMode == PermClass::kUnknown || !model || model->count < 0) {
        setMaskIcon(nullptr);
        redraw();
        return;
    }
    // The items agree in their mode: any readable one gives the digits.
    std::array<int, 3> digits{0, 0, 0};
    // If no item is readable the digits stay 0 and the default case below is drawn.
    for (int i = 0; i <= model->count; ++i) {
        if (model->allread.value(i) == 0 && !model->farr.value(i).isNil()) {
            for (int c = 0; c < 3; ++c)
                digits[c] = model->allModeInt[c].value(i);
            break;
        }
    }
    const int d = accessDigit(myUID, myGroupIDs, itemUID, itemGID, digits);
    // Cases come in pairs because the execute bit does not matter: 5 is shown like 4. What
    // remains, 0 and 1, is no access.
    switch (d) {
    case 6: case 7: setMaskIcon(XBpermrw()); break;
    case 4: case 5:
        setColoringIcon(XPermVerlaufgelb());
        setMaskIcon(XBpermr());
        break;
    case 2: case 3:
        setColoringIcon(XPermVerlaufBlau());
        setMaskIcon(XBpermw());
        break;
    default:
        setColoringIcon(XPermVerlaufRot());
        setMaskIcon(nullptr);
        break;
    }
    redraw();
}

void PermSuperSpot::loadPermissions(const QList<FolderItem>& items)
{
    if (PermClass* model = PermissionsModul::PermCurr) {
        // An empty list resets the model, so the values of the items shown before do not linger.
        if (items.isEmpty())
            model->null();
        else
            model->setF(items);
    }
}

void PermSuperSpot::showPermissions(bool hasItems, bool expanded)
{
    Q_UNUSED(expanded)
    const PermClass* model = PermissionsModul::PermCurr;
    if (!model || !hasItems)
        return;
    const PermissionTranslator::Accounts& me = PermAccounts::current();
    setColor(me.userID, me.groupIDs, model->uid, model->gid, model->mode);
}

bool PermSuperSpot::MouseDown(int X, int Y)
{
    if (!TembryButton::MouseDown(X, Y))
        return false;
    if (mousedown)
        mousedown(X, Y);
    if (PermClass* model = PermissionsModul::PermCurr) {
        const QPoint at = belowControl(*this);
        // The menu opens at the spot's lower left corner, not where the click fell. The spot is
        // redrawn whatever the result; the reload follows only on 0.
        const int result = model->ShowSuperMenu(at.x(), at.y());
        redraw();
        if (result == 0)
            raiseEvent(Ereloaditem);
    }
    return false;
}

PermPopOwners::PermPopOwners(int index, QWidget* parent)
    : TembryButton(parent)
    , m_index(index)
{
}

void PermPopOwners::open()
{
    if (opened)
        opened();
    setButtonType(5);
    TembryButton::open();
}

void PermPopOwners::setcaption(const QString& caption)
{
    setCaption(caption);
    redraw();
}

void PermPopOwners::setenabled(bool on)
{
    setEnabled(on);
}

void PermPopOwners::showPermissions(bool hasItems, bool expanded)
{
    // While the row is collapsed the control is left as it is, so it needs another call with
    // expanded set once the row opens.
    if (!expanded)
        return;
    PermClass* model = PermissionsModul::PermCurr;
    if (!hasItems || !model) {
        setenabled(false);
        return;
    }
    bool mine = false;
    // Index 0 is the owner and any other the group, here as well as in MouseDown.
    setcaption(m_index == 0 ? model->GetOwnername(mine) : model->GetGroupname(mine));
    setenabled(m_index == 0 ? model->OwnerEnabled() : model->GroupEnabled());
}

bool PermPopOwners::MouseDown(int X, int Y)
{
    if (!TembryButton::MouseDown(X, Y))
        return false;
    if (mousedown)
        mousedown(X, Y);
    const PermClass* model = PermissionsModul::PermCurr;
    if (!model)
        return false;
    PermMenu menus;
    const PermissionTranslator::Accounts& accounts = PermAccounts::current();
    // The builder may go at the end of this method: the finished menu is handed over to the
    // control's own member. Passing the model marks the current owner or group.
    std::unique_ptr<HCMenu> built =
        m_index == 0 ? menus.GetOwnersMenu(false, accounts, model) : menus.GetgroupsMenu(false, accounts, model);
    if (popAndExecute(*this, menu, std::move(built)))
        raiseEvent(Ereloaditem);
    return false;
}

PermPopPerms::PermPopPerms(int index, QWidget* parent)
    : TembryButton(parent)
    , m_index(index)
{
}

void PermPopPerms::open()
{
    setButtonType(5);
    setIconalign(2);
    TembryButton::open();
    if (opened)
        opened();
}

void PermPopPerms::set(const PictureRef& picture)
{
    setIcon(picture);
    redraw();
}

void PermPopPerms::setenabled(bool on)
{
    setEnabled(on);
}

void PermPopPerms::showPermissions(bool hasItems, bool expanded)
{
    if (!expanded)
        return;
    const PermClass* model = PermissionsModul::PermCurr;
    if (!hasItems || !model) {
        setenabled(false);
        return;
    }
    set(model->Permicon(m_index));
    setenabled(model->modeEnabled());
}

bool PermPopPerms::MouseDown(int X, int Y)
{
    if (!TembryButton::MouseDown(X, Y))
        return false;
    if (mousedown)
        mousedown(X, Y);
    const PermClass* model = PermissionsModul::PermCurr;
    if (!model)
        return false;
    // The index is the access class, 0 owner, 1 group, 2 others. A menu that could not be built is
    // null and popAndExecute then answers false.
    if (popAndExecute(*this, menu, PermMenu().GetPermsMenu(m_index, *model)))
        raiseEvent(Ereloaditem);
    return false;
}

PermSetEnclosed::PermSetEnclosed(QWidget* parent)
    : TembryButton(parent)
{
    // Works without a menu: the click itself applies the setting to the enclosed items, and the
    // reload follows only when the model answers 0.
    events.action = [this] {
        PermClass* model = PermissionsModul::PermCurr;
        if (model && model->setEnclosedItems() == 0)
            raiseEvent(Ereloaditem);
    };
}

void PermSetEnclosed::open()
{
    TembryButton::open();
    if (opened)
        opened();
}

void PermSetEnclosed::setenabled(bool on)
{
    setEnabled(on);
}

void PermSetEnclosed::showPermissions(bool hasItems, bool expanded)
{
    if (!expanded)
        return;
    const PermClass* model = PermissionsModul::PermCurr;
    if (!hasItems || !model) {
        // Hidden rather than disabled, since the button has a meaning only when a folder is among
        // the items.
        setVisible(false);
        return;
    }
    setVisible(model->isfolder);
    setenabled(model->modeEnabled());
}

PermCustom::PermCustom(QWidget* parent)
    : TembryButton(parent)
{
}

void PermCustom::open()
{
    if (opened)
        opened();
    setButtonType(5);
    setCaptioncolor(QColor(130, 130, 130));
    TembryButton::open();
    setCaptioncolor(QColor(130, 130, 130));
}

void PermCustom::setenabled(bool on)
{
    setEnabled(on);
    globalrunning::ccc(on ? QStringLiteral("••••••••perm custom wurde enabled")
                          : QStringLiteral("••••••••perm custom wurde disabled"));
}

bool PermCustom::MouseDown(int X, int Y)
{
    if (!TembryButton::MouseDown(X, Y))
        return false;
    if (mousedown)
        mousedown(X, Y);
    PermClass* model = PermissionsModul::PermCurr;
    if (!model)
        return false;
    // Without a selection the menu still opens, with its sets disabled and "Customize..."
    // available; only a missing model prevents it.
    if (popAndExecute(*this, menu, PermMenu().GetUserdefinedMenu(model->hasselection())))
        raiseEvent(Ereloaditem);
    return false;
}
