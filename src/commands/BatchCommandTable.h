#pragma once

#include <QString>

#include <optional>

// The commands a batch job runs on each item: every command text, the id the runner knows it
// by, and what running it means (the opening sentence of its failure alert, what a success does
// to the item, a lossless JPEG command's transformation). Pure: it only reads the text.
namespace BatchCommandTable {

// One per command text, in the order the texts are compared.
enum class Command {
    ShellScripts,
    DeletePreviews,
    CreateIcon,
    CreatePreviews,
    RenameObjects,
    Extension,
    AddCustomIcon,
    AddIconFromScrap,
    RemoveCustomIcon,
    ExtensionVisible,
    SetStationary,
    Lock,
    CustomIcon,
    Invisible,
    ChangeLabel,
    ChangeCreationDate,
    ChangeModificationDate,
    ChangeAttributeDate,
    ChangeAccessDate,
    ChangeBackupdate,
    ChangeFileType,
    ChangeCreator,
    ChangePermission,
    SetApplication,
    ReduceToGrayscale,
    Rotate90Clockwise,
    Rotate180,
    Rotate90Counterclockwise,
    MirrorHorizontal,
    MirrorVertical,
    Transpose,
    Transverse,
    SetIptcFromTemplate,
    ChangeIptcEncoding,
    SetQtUserdataFromTemplate,
};

// What the runner does after a command: a failure is reported and ends the item; a success
// refreshes the item in the file manager (Finder), also stamps its attribute date at the end of
// the item (FinderStamp), first puts the item under its new name in the set (Replaced), or does
// nothing (Quiet). OwnAlerts: the command asks and reports for itself and tells how the item
// goes on.
enum class Outcome { Finder, FinderStamp, Replaced, Quiet, OwnAlerts };

// The arguments of a lossless JPEG transformation.
struct JpegTransformation {
    int rotation = 0;                  // degrees clockwise
    bool mirrorHorizontal = false;
    bool mirrorVertical = false;
    bool transpose = false;
    bool transverse = false;
    bool greyscale = false;
};

struct Row {
    const char* text;                  // UTF-8
    Command command;
    int source;                        // the opening sentence of the failure alert
    Outcome outcome;
    std::optional<JpegTransformation> jpeg;
};

// "Show in Finder" as a job's only command selects the item set in the file manager; it has no
// row, so beside other commands it does nothing.
inline constexpr char kShowInFinder[] = "Show in Finder";

// The command a text names, compared without regard to case; nullopt for a text that names none.
std::optional<Command> commandOf(const QString& text);
const Row& rowOf(Command command);

}
