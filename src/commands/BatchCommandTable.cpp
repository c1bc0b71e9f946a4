/*
 * Holds the fixed table of batch commands and looks rows up in two ways. commandOf() searches it
 * by text, ignoring case, and rowOf() indexes it directly with the id that search gave. The direct
 * index works only while the rows stand in the order of the Command enumerators, which a
 * compile-time check enforces.
 */
#include "commands/BatchCommandTable.h"

#include <cstddef>
#include <iterator>

namespace BatchCommandTable {

namespace {

// constexpr, so that the table can be built at compile time. Degrees run clockwise, which is why
// the 90º counterclockwise row uses 270. Rows that are not JPEG transformations give {} instead
// and hold no transformation at all, not one with default values.
constexpr JpegTransformation turn(int rotation)
{
    JpegTransformation t;
    t.rotation = rotation;
    return t;
}

// The member pointer picks which switch to set, so one helper serves greyscale, both mirrors,
// transpose and transverse; the rotation stays 0.
constexpr JpegTransformation flag(bool JpegTransformation::*which)
{
    JpegTransformation t;
    t.*which = true;
    return t;
}

// In the order of Command, which is the order the texts are compared in.
constexpr Row kRows[] = {
    {"Shell Scripts", Command::ShellScripts, 0, Outcome::OwnAlerts, {}},
    {"Delete Previews", Command::DeletePreviews, 6753857, Outcome::Finder, {}},
    {"Create Icon", Command::CreateIcon, 0, Outcome::OwnAlerts, {}},
    {"Create Preview(s)", Command::CreatePreviews, 3, Outcome::OwnAlerts, {}},
    {"Rename Objects", Command::RenameObjects, 421, Outcome::Replaced, {}},
    {"Extension", Command::Extension, 201, Outcome::Replaced, {}},
    {"Add custom icon", Command::AddCustomIcon, 101, Outcome::FinderStamp, {}},
    {"Add icon from scrap", Command::AddIconFromScrap, 101, Outcome::FinderStamp, {}},
    {"Remove Custom Icon", Command::RemoveCustomIcon, 101, Outcome::FinderStamp, {}},
    {"Extension visible", Command::ExtensionVisible, 101, Outcome::FinderStamp, {}},
    {"Set stationary", Command::SetStationary, 101, Outcome::FinderStamp, {}},
    {"Lock", Command::Lock, 101, Outcome::FinderStamp, {}},
    {"Custom icon", Command::CustomIcon, 101, Outcome::FinderStamp, {}},
    {"Invisible", Command::Invisible, 101, Outcome::FinderStamp, {}},
    {"Change label", Command::ChangeLabel, 101, Outcome::FinderStamp, {}},
    {"Change creation date", Command::ChangeCreationDate, 101, Outcome::Finder, {}},
    {"Change modification date", Command::ChangeModificationDate, 101, Outcome::Finder, {}},
    {"Change attribute modification date", Command::ChangeAttributeDate, 101, Outcome::Finder, {}},
    {"Change access date", Command::ChangeAccessDate, 101, Outcome::Finder, {}},
    {"Change Backupdate", Command::ChangeBackupdate, 101, Outcome::Finder, {}},
    {"Change file type", Command::ChangeFileType, 101, Outcome::FinderStamp, {}},
    {"Change creator", Command::ChangeCreator, 101, Outcome::FinderStamp, {}},
    {"Change Permission", Command::ChangePermission, 0, Outcome::Finder, {}},
    {"Set Application to open with...", Command::SetApplication, 101, Outcome::FinderStamp, {}},
    {"Reduce to Grayscale", Command::ReduceToGrayscale, 763512, Outcome::Quiet, flag(&JpegTransformation::greyscale)},
    {"Rotate 90º Clockwise", Command::Rotate90Clockwise, 763512, Outcome::Quiet, turn(90)},
    {"Rotate 180º", Command::Rotate180, 763512, Outcome::Quiet, turn(180)},
    {"Rotate 90º Counterclockwise", Command::Rotate90Counterclockwise, 763512, Outcome::Quiet, turn(270)},
    {"Mirror Horizontal", Command::MirrorHorizontal, 763512, Outcome::Quiet, flag(&JpegTransformation::mirrorHorizontal)},
    {"MIrror Vertical", Command::MirrorVertical, 763512, Outcome::Quiet, flag(&JpegTransformation::mirrorVertical)},
    {"Transpose", Command::Transpose, 763512, Outcome::Quiet, flag(&JpegTransformation::transpose)},
    {"Transverse", Command::Transverse, 763512, Outcome::Quiet, flag(&JpegTransformation::transverse)},
    {"Set IPTC from Template", Command::SetIptcFromTemplate, 20, Outcome::OwnAlerts, {}},
    {"Change IPTC Encoding", Command::ChangeIptcEncoding, 20, Outcome::OwnAlerts, {}},
    {"Set QT Userdata from Template", Command::SetQtUserdataFromTemplate, 56, Outcome::OwnAlerts, {}},
};

// Each row's id must equal its place: Extension is enumerator 5 and has to be row 5. A new command
// therefore goes into the enum and the table at the same position.
constexpr bool rowsFollowTheIds()
{
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (static_cast<std::size_t>(kRows[i].command) != i)
            return false;
    }
    return true;
}
// A row out of place stops the build here; otherwise rowOf() would quietly return another
// command's alert and outcome.
static_assert(rowsFollowTheIds(), "rowOf finds a row by its place");

}

std::optional<Command> commandOf(const QString& text)
{
    for (const Row& row : kRows) {
        // Decoded as UTF-8 because the rotation texts contain º, which a Latin-1 reading would
        // turn into two characters. Ignoring case also lets "Mirror Vertical" match the row
        // spelled "MIrror Vertical".
        if (text.compare(QString::fromUtf8(row.text), Qt::CaseInsensitive) == 0)
            return row.command;
    }
    return std::nullopt;
}

// There is no range check, so command must be one of the enumerators. The reference is to a
// constant table and stays valid for the whole run.
const Row& rowOf(Command command)
{
    return kRows[static_cast<std::size_t>(command)];
}

}
