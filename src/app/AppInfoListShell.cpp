// The text views' and the info list's questions and commands, answered by the subsystems
// above them.
#include "app/App.h"

#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemDisplay.h"
#include "permissions/PermAccounts.h"

void App::SetLastUpdateTime()
{
    ItemDisplay::SetLastUpdateTime();
}

int App::ezu3()
{
    return AreaLayoutModel::current().ezu3();
}

int App::Getpermissiontranslation(int kind, const FolderItem& item, PermissionTexts& texts)
{
    // Values are matched by position, here and in the copy back below, so both lists must follow
    // the field order of the struct they fill.
    PermissionTranslator::Texts out{texts.owner, texts.ownerAccess, texts.group, texts.groupAccess,
                                    texts.othersAccess, texts.mode, texts.isOwner, texts.inGroup};
    const int code = PermissionTranslator().Getpermissiontranslation(kind, item, PermAccounts::current(), out);
    // Only code 0 hands the result over. With any other code the copy back is skipped, and the
    // caller has to look at the returned code to know it.
    if (code == 0)
        texts = {out.owner, out.ownerAccess, out.group, out.groupAccess, out.othersAccess, out.mode, out.isOwner,
                 out.inGroup};
    return code;
}

void App::MShowItemmmmmmmmmmm(const ShowOptions& options)
{
    // The options are spread into positional arguments; two flags of the same type swapped here
    // would still compile, so check the order against ItemDisplay when adding one.
    ItemDisplay::MShowItemmmmmmmmmmm(options.previewButton, options.playNow, options.errorMessage, options.infoOnly,
                                     options.noMetadata, options.forceReload);
}
