#include "inspector/InspectorShell.h"
#include "inspector/list.h"

#include "controls/TembryButton.h"
#include "foundation/Exc.h"
#include "foundation/Help.h"
#include "infolist/LabelCanvas.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/TopAreaControls.h"
#include "inspector/XZelmoArray.h"
#include "resources/ProjectPictures.h"
#include "settings/PermissionsModul.h"
#include "windows/WINtitle.h"

#include <exception>

namespace {

constexpr int kBottomRowButtonType = 50;

TopAreaControl* topAreaControl(QWidget* control)
{
    return dynamic_cast<TopAreaControl*>(control);
}

void setTooltip(QWidget* control, const char* text)
{
    if (auto* canvas = qobject_cast<TTcanvas2*>(control))
        canvas->Balloonhelp = QString::fromUtf8(text);
}

void setButtonStyle(QWidget* control, int type)
{
    if (auto* button = qobject_cast<TembryButton*>(control))
        button->ButtonType = type;
}

// Starts enabled only while the permissions may be edited; the lock button changes it later.
void enableFromUnlock(QWidget* control)
{
    if (!control)
        return;
    if (auto* perm = dynamic_cast<PermControl*>(control))
        perm->setenabled(PermissionsModul::PermisUnlocked);
    else
        control->setEnabled(PermissionsModul::PermisUnlocked);
}

void reloadOn(QWidget* control, const char* kind)
{
    if (auto* bound = topAreaControl(control))
        bound->Ereloaditem = [kind] { ItemDisplay::MShowItemReload(QString::fromLatin1(kind)); };
}

void onOpen(QWidget* control, std::function<void()> handler)
{
    if (auto* bound = topAreaControl(control))
        bound->opened = std::move(handler);
}

void openBottomButton(TembryButton* button, const char* tooltip, PictureRef (*symbol)())
{
    button->composite = true;
    button->Balloonhelp = QString::fromLatin1(tooltip);
    button->ButtonType = kBottomRowButtonType;
    try {
        button->MaskIcon = symbol();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.bottomRow_Open"));
    }
}

}

void list::connectTopArea()
{
    // A press into the icon controls focuses the window before the control goes on.
    for (QWidget* icon : {ico, icoB, icoFam}) {
        if (auto* bound = topAreaControl(icon)) {
            bound->mousedown = [this](int, int) {
                if (titlecanvas)
                    titlecanvas->Mmefocus();
                return false;
            };
        }
    }
    onOpen(icoB, [this] { setTooltip(icoB, "Icon palette"); });

    if (auto* swatch = qobject_cast<LabelCanvas*>(Labeli))
        swatch->onMousedown = [this](int x, int y) { return Labeli_MouseDown(x, y); };

    onOpen(LSopener, [this] {
        setButtonStyle(LSopener, 5);
        if (auto* button = qobject_cast<TembryButton*>(LSopener))
            button->drawpopupicon = true;
        setTooltip(LSopener, "Open with...");
    });
    onOpen(TembryLSopS, [this] {
        setButtonStyle(TembryLSopS, 3);
        TembryLSopS->setProperty("SuppressCaption", true);
        setTooltip(TembryLSopS, "Open with...");
    });
    reloadOn(LSopener, "kropenwith");
    reloadOn(TembryLSopS, "kropenwith");

    onOpen(usersp, [this] { setTooltip(usersp, "Ownership & Permissions"); });
    reloadOn(usersp, "kRperm");
    for (QWidget* pop : PermPop) {
        onOpen(pop, [pop] { enableFromUnlock(pop); });
        reloadOn(pop, "kRperm");
    }
    for (QWidget* access : Permi) {
        onOpen(access, [access] { enableFromUnlock(access); });
        reloadOn(access, "kRperm");
    }
    onOpen(PermsetEnc, [this] {
        setButtonStyle(PermsetEnc, 15);
        if (auto* button = qobject_cast<TembryButton*>(PermsetEnc))
            button->Caption = QStringLiteral("Apply to enclosed items");
        enableFromUnlock(PermsetEnc);
    });
    // "Apply to enclosed items" changes the item's own owner and mode too (a folder's search
    // bits follow its access): the row shows the item again.
    reloadOn(PermsetEnc, "kRperm");
    reloadOn(PermCust, "kRperm");

    if (titlecanvas)
        titlecanvas->HasFloat = true;

    if (cb3) {
        cb3->events.open = [this] {
            cb3->Caption = QStringLiteral("About…");
            cb3->Balloonhelp = cb3->Caption;
            cb3->ButtonType = kBottomRowButtonType;
            cb3->textsize = 11;
            cb3->textfont = QStringLiteral("System");
            cb3->captioncolor = QColor(80, 80, 80);
            cb3->composite = ismetal;
        };
        cb3->events.action = [] { InspectorShell::current().mshowabout(); };
    }
    if (cb4) {
        cb4->events.open = [this] { openBottomButton(cb4, "Help", &Xhilfe); };
        cb4->events.action = [] { Help::MSHowHelp(QString()); };
    }
    if (cb5) {
        cb5->events.open = [this] { openBottomButton(cb5, "Preferences", &Xprefs); };
        cb5->events.action = [] { InspectorShell::current().MShowPrefs(); };
    }
}

bool list::Labeli_MouseDown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        auto* chooser = dynamic_cast<LabelChooser*>(Labeli);
        if (!chooser)
            return false;
        // A group whose labels differ gives -1, which marks no entry.
        XZelmoArray* set = ItemSet::shared().rules();
        const int key = set ? set->Label() : 0;
        const int chosen = chooser->chooseLabel(key, Labeli->mapToGlobal(QPoint(1, Labeli->height() + 1)));
        if (chosen >= 0)
            InspectorShell::current().MfileExeBatch(QStringLiteral("Change label"), false, chosen);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Labeli_MouseDown"));
    }
    return false;
}
