#include "inspector/XXWurst.h"

#include "foundation/Exc.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "resources/ProjectPictures.h"
#include "settings/ZelmoGlobals.h"

#include <exception>

XXWurst::XXWurst(QWidget* parent)
    : TembryButton(parent)
{
}

XXWurst::~XXWurst() = default;

void XXWurst::open()
{
    setTtTime(1000);
    setButtonType(51);
    setHasMo(true);
    setDrawRightLine(true);
    try {
        setSample(Xfetteliniegrau());
        setSampleMDb(Xfettelinieblaublau());
        setSampleMDg(Xfettelinieblau());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXWurst.Open"));
    }
    // The buttons laid on the header are placed by the window, not inside WdragTopMain, so
    // none of them belongs to another; the base then raises the window's own set-up.
    TembryButton::open();
}

void XXWurst::CheckState()
{
    switch (m_id) {
    case 1:
        setOn(ZelmoGlobals::XXAutoScan);
        break;
    case 2: {
        const XZelmoArray* set = ItemSet::shared().rules();
        setOn(set != nullptr && set->groupinfo());
        break;
    }
    default:
        break;
    }
    redraw();
}

void XXWurst::checkstate()
{
    redraw();
}
