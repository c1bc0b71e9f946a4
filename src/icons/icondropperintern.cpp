/*
 * Acts on a choice made in the icon palette button. doit tells the cases apart by menustring first
 * and item second: a nonzero number is stored as the palette's icon size, "delete" runs a removing
 * batch job, and with no menu text the icon family of gf is read and handed to an adding job. The
 * item paths end in requestDisplay, which forces the info list to reload.
 */
#include "icons/icondropperintern.h"

#include "commands/TembryBatchClass.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "icons/IconFamilies.h"
#include "infolist/InfoListShell.h"
#include "inspector/ItemSet.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <exception>

namespace {

constexpr int kPictureKindOfDisplay = 9;

void requestDisplay()
{
    InfoListShell::ShowOptions options;
    options.previewButton = true;
    options.infoOnly = ItemSet::shared().pictureKind() != kPictureKindOfDisplay;
    options.noMetadata = true;
    options.forceReload = true;
    InfoListShell::current().MShowItemmmmmmmmmmm(options);
}

}

icondropperintern::icondropperintern(QWidget* parent)
    : TembryIconDropper(parent)
{
    // mousedown is looked up at each click, so it may be set after construction; while unset the
    // answer is false.
    events.mousedown = [this](int x, int y) { return mousedown ? mousedown(x, y) : false; };
}

void icondropperintern::doit()
{
    try {
        if (!menustring.isEmpty()) {
            bool number = false;
            const double size = menustring.toDouble(&number);
            // "32" passes and is stored as 32, "32.7" is cut to 32, while "0" and plain words stay
            // in this branch and set no size.
            if (!number || size == 0) {
                if (menustring == QLatin1String("delete")) {
                    TembryBatchClass job;
                    job.pcom = {QStringLiteral("Remove Custom Icon")};
                    job.BatchExe();
                    requestDisplay();
                }
                return;
            }
            Masse::EiconPaletteIconsize = int(size);
            return;
        }
        if (item < 0)
            return;
        if (gf.isNil() || !gf.Exists()) {
            MacErrors::Mdialog2(kInvalidIcon, QStringLiteral("OK"), QString(), QString());
            return;
        }
        IconFamily family;
        if (IconFamilies::ofItem(gf, family) == 0) {
            TembryBatchClass job;
            job.pcom = {QStringLiteral("Add custom icon")};
            job.iconfamily = family;
            job.BatchExe();
        }
        requestDisplay();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("icondropperintern.doit"));
    }
}

void icondropperintern::open()
{
    try {
        setButtonType(3);
        setArrow(21);
        setMaskIcon(XBaddicon());
        setIconalign(2);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("icondropperintern.Open"));
    }
    // Stands outside the try, so the base opening and the opened callback still follow when the
    // setup above threw.
    TembryIconDropper::open();
    if (opened)
        opened();
}
