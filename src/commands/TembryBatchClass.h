#pragma once

#include "formats/IconFamily.h"
#include "platform/Date.h"
#include "platform/FolderItem.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class GroupProcess;

// One batch job: command texts run in order on every item of the current item set (the whole
// set when it is shown as a group, else its current item), with the values the commands read.
// The issuer fills the fields, calls BatchExe once and drops the job.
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

    // Runs the job over the current item set. -1 without an item set; 0 when every item was
    // done as asked; otherwise the last failure's code, or kUserCanceled after a stop, a cancel
    // key or a question answered "Cancel".
    int BatchExe();
    // Whether the run changed at least one item: the issuers show the item again then.
    bool someItemChanged() const { return m_changedAny; }

    // All commands on one item. remaining counts this item and those after it; index is its
    // place in the set and lastIndex the run's last (0 for a lone item). A rename replaces item.
    // 0 done (also past a reported failure), 2 the user stopped the job, -1 refused before any
    // command, 1 the invisibility question cancelled, -43 the QuickTime template is missing,
    // -77777 the movie or its user data did not open.
    int FileExe(FolderItem& item, int remaining, int index, int lastIndex);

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
    // "Set IPTC from Template" (withVariables) and "Change IPTC Encoding": the template merged
    // into the item's IPTC and written into its data or its resource fork. Shows its own
    // alerts; Stop when the user stopped the job, EndItem when the item is done at once.
    enum class MetaStep { GoOn, EndItem, Stop };
    MetaStep cIPTCtemplate(const FolderItem& item, int remaining, bool withVariables);
    // "Set QT Userdata from Template": the template applied to the movie, or its user data
    // deleted, and the movie saved. Shows its own alerts; on EndItem, endResult is what the
    // item ends with.
    MetaStep cQTUDtemplate(const FolderItem& item, int remaining, int& endResult);
    int cjpegtransformation(const FolderItem& item, int rotation, bool mirrorHorizontal, bool mirrorVertical,
                            bool transpose, bool transverse, bool greyscale);
    // Reads the directives in the script's first bytes; they only ever switch a flag on.
    void checkshellscript();
    // Runs the script with the item's path as its only argument; the text to show, "" for none.
    QString cdoshellscript(const FolderItem& item, bool useAuth);
    static QString getAutherr(int err);
    // The bar of a lone item's commands (lastIndex 0): commands plus one steps.
    void Showoneitemprogress(int lastIndex, int commandIndex, int lastCommandIndex);

    // Selects the item set in the file manager ("Show in Finder" alone).
    void FileExeWOReturn();
    int cleanUp(int result);
    void ini(int lastIndex);
    void update(int index);
    void Finderupdate(const FolderItem& item);

private:
    // Metadata: the handler reports its own failures and the item goes on with its next command.
    enum class Outcome { Finder, FinderStamp, Replaced, Quiet, Metadata };
    enum class Handler : int;
    struct Row;
    static const Row* rowFor(const QString& command);
    int run(const Row& row, FolderItem& item, int index);
    int askInvisibility(const FolderItem& item, bool last, int& answer);
    int reportFailure(int error, int source, const FolderItem& item, int remaining);
    void prepareShellScript();
    // 0 nothing to show, 1 the output shown and let go, 2 "Stop" pressed.
    int shellScriptOn(const FolderItem& item, int remaining);
    // Until the script has ended; the stop keys end its whole process group.
    void waitForScript(GroupProcess& process);
    // The new name by the template (or the new extension), before anything is renamed.
    QString newNameFor(const FolderItem& item, bool byTemplate, int index, int& error);
    void planNames(const QList<FolderItem>& items, const QList<int>& indexes);
    int plannedRename(FolderItem& item, bool byTemplate, int index);
    int groupRun();
    int loneRun();

    // The new names of the run's items by their path, computed before the first rename; an
    // item whose name the plan refused carries the refusal's code instead.
    struct Planned {
        QString name;
        int error = 0;
    };
    QHash<QByteArray, Planned> m_plan;
    bool m_planned = false;
    bool m_changedAny = false;
    bool m_itemChanged = false;
    int m_itemFailure = 0;
    bool m_canceled = false;
    bool m_scriptRan = false;
};
