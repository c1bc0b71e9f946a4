/*
 * Saves metadata as named templates through one shared loop and opens the folders they lie in. The
 * two save functions differ in the store callback they pass to saveUnderName, which asks for the
 * name, calls store and tells its errors. A failure already told in an alert comes back as 0, so a
 * nonzero result is one the caller still has to show.
 */
#include "commands/MetaDataSaving.h"

#include "commands/dialogMetaName.h"
#include "filesystem/FinderCommands.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/vantryFolders.h"
#include "metadata/MetaData.h"
#include "metadata/MetaDataTemplates.h"
#include "metadata/QTUDTemplates.h"
#include "multimedia/SystemBeep.h"

namespace MetaDataSaving {

namespace {

constexpr int kAttempts = 21;

}

int saveUnderName(const QString& kind, const std::function<int(const QString&)>& store)
{
    try {
        QString proposal = QStringLiteral("New template");
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const QString answer = dialogMetaName::Mselfshowmodal(proposal, kind);
            if (answer.isEmpty())
                return 0;
            // The result steers the loop: 0 ends it, kTemplateNameTaken asks again with the
            // refused name as the proposal, and another code is told and ends it.
            const int err = store(answer);
            if (err == 0)
                return 0;
            if (err != MetaData::kTemplateNameTaken) {
                MacErrors::Mdialog2(true, QStringLiteral("The data couldn't be saved because of an unknown error. ") + QString::number(err),
                                    QStringLiteral("OK"), QString(), QString());
                // 0 although nothing was stored: the alert has been shown, and a code here would
                // make the caller show a second one.
                return 0;
            }
            MacErrors::Mdialog2(true, QStringLiteral("This name is already in use. Please choose another"),
                                QStringLiteral("OK"), QString(), QString());
            proposal = answer;
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaDataSaving.saveUnderName"));
        return ResultCodes::kIOError;
    }
}

int XsaveIPTCstring(const ItemMetadata& shown)
{
    try {
        // Encoded before the name dialog opens, so each attempt stores the same bytes, however
        // often the user has to choose another name.
        const QByteArray iim = shown.record.encode();
        const QByteArray url = shown.IPTCData[MetaData::kURLDataSet].toUtf8();
        const int readResult = shown.iptcResult;
        return saveUnderName(QStringLiteral("iptc"), [&](const QString& name) {
            // A record that did not read, or none at all, gives no template: say why.
            if (readResult != 0)
                return readResult;
            // A URL without a record is enough for a template; both have to be empty for the save
            // to be refused.
            if (iim.isEmpty() && url.isEmpty())
                return MetaData::kNothingToStore;
            return MetaData::XwriteIPTCStore(name, iim, url, QByteArray());
        });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaDataSaving.XsaveIPTCstring"));
        return ResultCodes::kIOError;
    }
}

int XsaveQTUDstring(const FolderItem& item)
{
    try {
        return saveUnderName(QStringLiteral("qtud"),
                             [&item](const QString& name) { return QTUDTemplates().XwriteQTUDStore(name, item); });
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaDataSaving.XsaveQTUDstring"));
        return ResultCodes::kIOError;
    }
}

int XshowstoredTemplates(const QString& kind)
{
    try {
        // Just "qtud", in upper or lower case, leads to the movie folder; another kind opens the
        // IPTC one.
        vantryFolders folders;
        const FolderItem folder = kind.compare(QLatin1String("qtud"), Qt::CaseInsensitive) == 0 ? folders.QTuserdatafolder()
                                                                                               : folders.IPTCMetadatafolder();
        // A missing folder is answered with a beep and 0, so the caller shows no alert on top.
        if (folder.isNil()) {
            SystemBeep::current().beep();
            return 0;
        }
        QString message;
        int err = 0;
        FolderitemExt::MAElaunch(folder, FolderItem(), message, err);
        return err;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaDataSaving.XshowstoredTemplates"));
        return ResultCodes::kIOError;
    }
}

}
