/*
 * Starts batch jobs for single commands given by the user interface. Each entry point builds a new
 * TembryBatchClass, puts the command text in pcom, sets the options that command needs, calls
 * BatchExe() and then refreshes the display as far as the command calls for it. The options must
 * be in place before BatchExe(), and none carry over to the next job. Exceptions are reported
 * through Exc::MR and do not reach the caller.
 */
#include "commands/BatchEntryPoints.h"

#include "commands/FileCommands.h"
#include "commands/JPEGModul.h"
#include "commands/TembryBatchClass.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/PopupListbox.h"
#include "metadata/MetaData.h"
#include "inspector/ItemDisplay.h"

#include <exception>

namespace BatchEntryPoints {

// Sets only the job field that belongs to the command; the rest keep the job's defaults. Only
// "Change label" uses value, the others take flag. A text that matches none of them still runs,
// with just nopermcheck set.
void MfileExeBatch(const QString& command, bool flag, int value)
{
    try {
        TembryBatchClass job;
        job.pcom.append(command);
        const auto is = [&](const char* text) { return command.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; };
        if (is("Lock")) {
            job.Nolockcheck = true;
            job.locked = flag;
        } else if (is("Set stationary")) {
            job.stationary = flag;
        } else if (is("Custom icon")) {
            job.customicon = flag;
        } else if (is("Invisible")) {
            job.isinvisble = flag;
            job.askInvisible = true;
        } else if (is("Extension visible")) {
            job.isExtensionVisible = flag;
        } else if (is("Change label")) {
            job.label = value;
        }
        job.nopermcheck = true;
        job.BatchExe();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MfileExeBatch"));
    }
    // The attribute rows read again; the display also sets the name field again, which a
    // changed extension needs.
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, true, true, true);
}

// For commands whose caller needs no refresh: the display is left alone and the job's result is
// dropped.
void MfileExeBatchWOReload(const QString& command)
{
    try {
        TembryBatchClass job;
        job.pcom.append(command);
        job.BatchExe();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MfileExeBatchWOReload"));
    }
}

void MfileExeBatchPreview(const QString& command)
{
    try {
        TembryBatchClass job;
        job.pcom.append(command);
        job.BatchExe();
        // Shown again when some item changed, also when the job did not end well.
        if (job.someItemChanged())
            ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MfileExeBatchPreview"));
    }
}

// The order matters: the transformation comes first so that the preview is made from the turned
// image. With setting 2, "Rotate 180º" gives that command followed by "Create Preview(s)" if
// canRun() allows it, otherwise "Rotate 180º" alone.
QStringList jpegJobCommands(const QString& transformation)
{
    QStringList commands{transformation};
    // The preview the setting asks for follows the turn only where the program makes one; the
    // setting itself is kept for when it does.
    const QString preview = JPEGModul::EJPEGmakePreview == 1   ? QStringLiteral("Create Icon")
                            : JPEGModul::EJPEGmakePreview == 2 ? QStringLiteral("Create Preview(s)")
                                                               : QString();
    if (!preview.isEmpty() && FileCommands::canRun(preview))
        commands.append(preview);
    return commands;
}

void MfileExeBatchjpeg(const QString& transformation)
{
    try {
        TembryBatchClass job;
        // The JPEG settings are copied into the job before it starts.
        job.jpegcopyoption = JPEGModul::EJPEGCopyOption;
        job.jpegopt = JPEGModul::EJPEGOptimizeCoding;
        job.jpegpro = JPEGModul::EJPEGProgressive;
        job.jpegtrim = JPEGModul::EJPEGTrim;
        job.pcom = jpegJobCommands(transformation);
        job.BatchExe();
        // The test is whether an item changed, not what BatchExe() returned, so a job that failed
        // partway still refreshes the display.
        if (job.someItemChanged())
            ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MfileExeBatchjpeg"));
    }
}

void MfileExeBatchShellScripts(int code, const FolderItem& script)
{
    Q_UNUSED(code)
    try {
        TembryBatchClass job;
        job.pcom.append(QStringLiteral("Shell Scripts"));
        job.shellf = script;
        // Scripts run with both the permission and the lock check switched off; MfileExeBatch()
        // switches off the lock check only for "Lock".
        job.nopermcheck = true;
        job.Nolockcheck = true;
        job.BatchExe();
        if (job.someItemChanged())
            ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MfileExeBatchShellScripts"));
    }
}

}

namespace BatchEntryPoints {

// Writes one group of IPTC values to the items of a job. The record travels in encoded form and
// the URL separately as UTF-8, while the properties come from the info list's batch setting. The
// job's result is passed on, and an exception becomes kIOError so that it does not read as
// success.
int ZwriteIPTCdataMulti(const ItemMetadata& group)
{
    try {
        TembryBatchClass job;
        job.pcom.append(QStringLiteral("Set IPTC from Template"));
        job.iptcstring = group.record.encode();
        job.urlstring = group.IPTCData[MetaData::kURLDataSet].toUtf8();
        job.properties = InfoListboxModul::EEIptcpropertyStringBatch;
        const int result = job.BatchExe();
        // Refreshes the information only, with the same arguments as MfileExeBatch(), unlike the
        // image commands above.
        if (job.someItemChanged())
            ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, true, true, true);
        return result;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.ZwriteIPTCdataMulti"));
        return ResultCodes::kIOError;
    }
}

// Makes the info list's group save end up in this function. Until it has been called, that hook is
// not set from here; calling it again just stores the same function.
void installIptcGroupSave()
{
    InfoEF::writers().ZwriteIPTCdataMulti = [](PopupListbox& list) { return ZwriteIPTCdataMulti(list.metadata()); };
}

}
