#pragma once

#include "formats/IconFamily.h"
#include "platform/Date.h"
#include "items/FolderItem.h"
#include "items/TemporaryFileJournal.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// One batch job: command texts run in order on every item of the current item set (the whole
// set when it is shown as a group, else its current item), with the values the commands read
// and a handler per command. The issuer fills the fields, calls BatchExe once and drops the job.
class TembryBatchClass {
public:
    static constexpr int kUserCanceled = -128;   // userCanceledErr: the user stopped the job

    // The commands, run in this order on every item.
    QStringList pcom;

    // The IPTC template: its IIM record (which may hold variables), its URL, and the rule
    // digit of each IPTC field that says how the template meets the item's own value.
    QByteArray iptcstring;
    QByteArray urlstring;
    QString properties;

    // The QuickTime user-data template: the file's name in the template folder; or, when
    // QTUDDeleteallfields is set, the user data of region QTUDLanguage (-1 all) deleted.
    QString QTUDTemplateName;
    bool QTUDDeleteallfields = false;
    int QTUDLanguage = -1;

    bool Nolockcheck = false;            // do not refuse locked items
    bool nopermcheck = false;            // do not refuse items the user may not write
    std::optional<Date> backupdate;
    std::optional<Date> attributedate;
    std::optional<Date> accessdate;
    std::optional<Date> creationdate;
    std::optional<Date> modificationdate;
    QString creator;                     // four characters; "" clears
    QString filetype;
    int label = 0;                       // 0 to 7
    bool locked = false;
    bool stationary = false;
    bool customicon = false;             // the Finder flag only
    bool isinvisble = false;
    bool isExtensionVisible = false;     // as the attribute box sends it: true hides the extension
    std::optional<IconFamily> iconfamily;
    FolderItem Appf;                     // the application that is to open the items
    bool askInvisible = false;
    QString Newsuffix;                   // with or without its dot; "" removes the extension
    QString RenamerString;               // the rename template
    bool activateInFinder = false;
    QList<FolderItem> FinderupdateArr;
    int singleprogresscount = 0;
    // The lossless JPEG settings handed to the transformer.
    bool jpegarico = false;
    int jpegcopyoption = 2;              // 0 no markers, 1 comments only, 2 all
    bool jpegopt = false;
    bool jpegpro = false;
    bool jpegtrim = false;
    // The shell script run on every item, and what its first bytes ask for.
    FolderItem shellf;
    bool shellNobeep = false;            // "$$NoBeep": its output shown without a beep, as a result
    bool shelluseAuth = false;           // "$$useAuth": run with administrator rights
    bool shellusetextoutput = false;     // "$$UseTextoutPut": its output shown in the text dialog

    // Runs the job over the current item set (BatchRun). -1 without an item set; 0 when every
    // item was done as asked; otherwise the last failure's code, or kUserCanceled after a stop,
    // a cancel key or a question answered "Cancel".
    int BatchExe();
    // Whether the run changed at least one item: the issuers show the item again then.
    bool someItemChanged() const { return m_changedAny; }

    // The handlers, one per command; each answers 0 or a result code.
    int cbackupdate(const FolderItem& item);
    int cattributedate(const FolderItem& item);
    int caccessdate(const FolderItem& item);
    int cmodificationdate(const FolderItem& item);
    int ccreationdate(const FolderItem& item);
    int csetcreator(const FolderItem& item);
    int cSetFileType(const FolderItem& item);
    int csetinvisble(const FolderItem& item);
    int csetstationary(const FolderItem& item);
    int csetcustomicon(const FolderItem& item);
    int csetlocked(const FolderItem& item);
    int cremoveCustomIcon(const FolderItem& item);
    int csetExtensionvisible(const FolderItem& item);
    int caddcustomicon3(const FolderItem& item);
    int csetAttributechanged(const FolderItem& item);
    int cSetFinderLabel(const FolderItem& item);
    int csetCustomapp(const FolderItem& item);
    int cchangesuffix(FolderItem& item);
    int cfilerename(FolderItem& item, int index);
    int cdeleteallpreviews(const FolderItem& item);
    int cjpegtransformation(const FolderItem& item, int rotation, bool mirrorHorizontal, bool mirrorVertical,
                            bool transpose, bool transverse, bool greyscale);

    // How the item goes on after a command that asks and reports for itself, and what the
    // command leaves for the run's answer. Done: the item's other commands are skipped, its
    // stamp still set; EndItem: the item ends at once with result; Stop: the user stopped the job.
    struct Step {
        enum Next { GoOn, Done, EndItem, Stop };
        Next next = GoOn;
        int result = 0;
        int failure = 0;          // the failure it met, reported or not; 0 none
        bool changed = false;     // the item changed, or may have (a script ran on it)
        bool canceled = false;    // the stop keys ended it
    };
    // "Set IPTC from Template" (withVariables) and "Change IPTC Encoding": the template merged
    // into the item's IPTC and written into its data or its resource fork.
    Step cIPTCtemplate(const FolderItem& item, int remaining, bool withVariables);
    // "Set QT Userdata from Template": the template applied to the movie, or its user data
    // deleted, and the movie saved.
    Step cQTUDtemplate(const FolderItem& item, int remaining);
    // "Create Icon": a thumbnail of the item's stored preview or picture as its custom icon; a
    // failure is not reported.
    Step cCreateIcon(const FolderItem& item);
    // "Create Preview(s)": a stored preview set, after asking before one already stored is
    // replaced; a failure other than an item of another kind is reported.
    Step cCreatePreview(const FolderItem& item, int remaining);
    // "Shell Scripts": the script run on the item, what it printed shown.
    Step shellScriptOn(const FolderItem& item, int remaining);
    // Runs the script with the item's path as its only argument; the text to show, "" for none.
    QString cdoshellscript(const FolderItem& item, bool useAuth, Step& step);
    // Makes the script runnable and reads its directives, once before the run.
    void prepareShellScript();
    // Reads the directives in the script's first bytes; they only ever switch a flag on.
    void checkshellscript();

    // The new names of the run's items by template (byTemplate) or extension, computed before
    // the first rename: two items given one name, or a name another item already has, are
    // refused then; the others go ahead.
    void planNames(const QList<FolderItem>& items, bool byTemplate);
    // The renames the plan holds for a step of the run from items[first] on: each item's path,
    // the path it is to get and the item's listed look while it holds (items the plan refused
    // left out). The step is as long as a journal write of it stays small; answers the index
    // after its last item.
    qsizetype plannedMoves(const QList<FolderItem>& items, qsizetype first,
                           QList<TemporaryFileJournal::MoveStep::Planned>& moves) const;
    void Finderupdate(const FolderItem& item);

private:
    // The new name by the template (or the new extension), before anything is renamed.
    QString newNameFor(const FolderItem& item, bool byTemplate, int index, int& error);
    int plannedRename(FolderItem& item, bool byTemplate, int index);
    // A metadata write's result: a failure reported with source, the item going on unless
    // the user stopped the job.
    static Step afterWrite(int result, int source, const FolderItem& item, int remaining);

    // The new names of the run's items by their path; an item whose name the plan refused
    // carries the refusal's code instead.
    struct Planned {
        QString name;
        QByteArray target;   // the item's path under that name
        int error = 0;
    };
    QHash<QByteArray, Planned> m_plan;
    bool m_changedAny = false;
};
