/*
 * Wires up the main window's top area: tooltips, button styles, enabled state, item reloads and
 * button actions. connectTopArea stores closures on the controls, which run them later, so a
 * control made after the call gets none. Small helpers cast each control to the class or interface
 * they need and pass over one that is null or of another kind. Labeli_MouseDown turns a click on
 * the label swatch into a batch label change.
 */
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
    // A null pointer and a control without the interface both give nullptr, which the callers test
    // before binding.
    return dynamic_cast<TopAreaControl*>(control);
}

void setTooltip(QWidget* control, const char* text)
{
    if (auto* canvas = qobject_cast<TTcanvas2*>(control))
        canvas->setBalloonhelp(QString::fromUtf8(text));
}

void setButtonStyle(QWidget* control, int type)
{
    if (auto* button = qobject_cast<TembryButton*>(control))
        button->setButtonType(type);
}

// Starts enabled only while the permissions may be edited; the lock button changes it later.
void enableFromUnlock(QWidget* control)
{
    if (!control)
        return;
    // A PermControl is switched through its own setenabled; a plain widget falls back to Qt's
    // setEnabled.
    if (auto* perm = dynamic_cast<PermControl*>(control))
        perm->setenabled(PermissionsModul::PermisUnlocked);
    else
        control->setEnabled(PermissionsModul::PermisUnlocked);
}

void reloadOn(QWidget* control, const char* kind)
{
    // The closure keeps the bare kind pointer, so callers must pass text that outlives the
    // control, such as a string literal.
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
    button->setComposite(true);
    button->setBalloonhelp(QString::fromLatin1(tooltip));
    button->setButtonType(kBottomRowButtonType);
    try {
        // An exception from the picture function is caught after composite, tooltip and type have
        // been set, so those do not depend on the picture.
        button->setMaskIcon(symbol());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.bottomRow_Open"));
    }
}

}

void list::connectTopArea()
{
    // A press into the icon controls focuses the window before the control goes on.
    for (QWidget* icon : {m_ico, m_icoB, m_icoFam}) {
        if (auto* bound = topAreaControl(icon)) {
            bound->mousedown = [this](int, int) {
                // The title canvas is looked up when the press comes, not when the handler is
                // bound, hence the test inside the closure.
                if (m_titlecanvas)
                    m_titlecanvas->Mmefocus();
                return false;
            };
        }
    }
    onOpen(m_icoB, [this] { setTooltip(m_icoB, "Icon palette"); });

    if (auto* swatch = qobject_cast<LabelCanvas*>(m_Labeli))
        swatch->onMousedown = [this](int x, int y) { return Labeli_MouseDown(x, y); };

    onOpen(m_LSopener, [this] {
        setButtonStyle(m_LSopener, 5);
        if (auto* button = qobject_cast<TembryButton*>(m_LSopener))
            button->setDrawpopupicon(true);
        setTooltip(m_LSopener, "Open with...");
    });
    onOpen(m_TembryLSopS, [this] {
        setButtonStyle(m_TembryLSopS, 3);
        m_TembryLSopS->setProperty("SuppressCaption", true);
        setTooltip(m_TembryLSopS, "Open with...");
    });
    reloadOn(m_LSopener, "kropenwith");
    reloadOn(m_TembryLSopS, "kropenwith");

    onOpen(m_usersp, [this] { setTooltip(m_usersp, "Ownership & Permissions"); });
    reloadOn(m_usersp, "kRperm");
    for (QWidget* pop : m_PermPop) {
        // The pointer is captured by value because the handler can run long after this loop has
        // ended.
        onOpen(pop, [pop] { enableFromUnlock(pop); });
        reloadOn(pop, "kRperm");
    }
    for (QWidget* access : m_Permi) {
        onOpen(access, [access] { enableFromUnlock(access); });
        reloadOn(access, "kRperm");
    }
    onOpen(m_PermsetEnc, [this] {
        setButtonStyle(m_PermsetEnc, 15);
        if (auto* button = qobject_cast<TembryButton*>(m_PermsetEnc))
            button->setCaption(QStringLiteral("Apply to enclosed items"));
        enableFromUnlock(m_PermsetEnc);
    });
    // "Apply to enclosed items" changes the item's own owner and mode too (a folder's search
    // bits follow its access): the row shows the item again.
    reloadOn(m_PermsetEnc, "kRperm");
    reloadOn(m_PermCust, "kRperm");

    if (m_titlecanvas)
        m_titlecanvas->HasFloat = true;

    if (m_cb3) {
        m_cb3->events.open = [this] {
            m_cb3->setCaption(QStringLiteral("About…"));
            // Must follow setCaption, since the tooltip is taken from the caption just set.
            m_cb3->setBalloonhelp(m_cb3->Caption());
            m_cb3->setButtonType(kBottomRowButtonType);
            m_cb3->setTextsize(11);
            m_cb3->setTextfont(QStringLiteral("System"));
            m_cb3->setCaptioncolor(QColor(80, 80, 80));
            // Read when the button opens, so it follows the value ismetal has then rather than at
            // binding time.
            m_cb3->setComposite(ismetal);
        };
        m_cb3->events.action = [] { InspectorShell::current().mshowabout(); };
    }
    if (m_cb4) {
        m_cb4->events.open = [this] { openBottomButton(m_cb4, "Help", &Xhilfe); };
        m_cb4->events.action = [] { Help::MSHowHelp(QString()); };
    }
    if (m_cb5) {
        m_cb5->events.open = [this] { openBottomButton(m_cb5, "Preferences", &Xprefs); };
        m_cb5->events.action = [] { InspectorShell::current().MShowPrefs(); };
    }
}

// Returns false on each path: after a choice, a dismissed menu, a control without a label menu, or
// an exception.
bool list::Labeli_MouseDown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        auto* chooser = dynamic_cast<LabelChooser*>(m_Labeli);
        if (!chooser)
            return false;
        // A group whose labels differ gives -1, which marks no entry.
        XZelmoArray* set = ItemSet::shared().rules();
        // Without an item set the key is 0, which is distinct from the -1 of a mixed group.
        const int key = set ? set->Label() : 0;
        // The menu's corner goes just under the swatch: for one 12 pixels high the local point is
        // (1, 13), which mapToGlobal turns into screen coordinates.
        const int chosen = chooser->chooseLabel(key, m_Labeli->mapToGlobal(QPoint(1, m_Labeli->height() + 1)));
        // Label 0 is a valid choice and is applied; a negative answer means nothing was chosen and
        // leaves the items alone.
        if (chosen >= 0)
            InspectorShell::current().MfileExeBatch(QStringLiteral("Change label"), false, chosen);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.Labeli_MouseDown"));
    }
    return false;
}
