/*
 * Checks the table that ties the text of a batch command to its Command value, in both directions.
 * Looking up a text ignores case but otherwise needs the whole text to match; looking up a command
 * gives the text back exactly as the table spells it.
 */
#include "commands/BatchCommandTable.h"

#include <gtest/gtest.h>

using BatchCommandTable::Command;

TEST(BatchCommandTable, EveryCommandTextFindsItsRow)
{
    // The way back is compared letter by letter, so unusual spellings such as "MIrror Vertical"
    // and "Set stationary" are part of what the table must hold.
    const struct {
        const char* text;
        Command command;
    } rows[] = {
        {"Shell Scripts", Command::ShellScripts},
        {"Delete Previews", Command::DeletePreviews},
        {"Create Icon", Command::CreateIcon},
        {"Create Preview(s)", Command::CreatePreviews},
        {"Rename Objects", Command::RenameObjects},
        {"Extension", Command::Extension},
        {"Add custom icon", Command::AddCustomIcon},
        {"Add icon from scrap", Command::AddIconFromScrap},
        {"Remove Custom Icon", Command::RemoveCustomIcon},
        {"Extension visible", Command::ExtensionVisible},
        {"Set stationary", Command::SetStationary},
        {"Lock", Command::Lock},
        {"Custom icon", Command::CustomIcon},
        {"Invisible", Command::Invisible},
        {"Change label", Command::ChangeLabel},
        {"Change creation date", Command::ChangeCreationDate},
        {"Change modification date", Command::ChangeModificationDate},
        {"Change attribute modification date", Command::ChangeAttributeDate},
        {"Change access date", Command::ChangeAccessDate},
        {"Change Backupdate", Command::ChangeBackupdate},
        {"Change file type", Command::ChangeFileType},
        {"Change creator", Command::ChangeCreator},
        {"Change Permission", Command::ChangePermission},
        {"Set Application to open with...", Command::SetApplication},
        {"Reduce to Grayscale", Command::ReduceToGrayscale},
        {"Rotate 90º Clockwise", Command::Rotate90Clockwise},
        {"Rotate 180º", Command::Rotate180},
        {"Rotate 90º Counterclockwise", Command::Rotate90Counterclockwise},
        {"Mirror Horizontal", Command::MirrorHorizontal},
        {"MIrror Vertical", Command::MirrorVertical},
        {"Transpose", Command::Transpose},
        {"Transverse", Command::Transverse},
        {"Set IPTC from Template", Command::SetIptcFromTemplate},
        {"Change IPTC Encoding", Command::ChangeIptcEncoding},
        {"Set QT Userdata from Template", Command::SetQtUserdataFromTemplate},
    };
    for (const auto& row : rows) {
        // The sign º takes more than one byte in UTF-8, so the text has to be decoded before it is
        // changed or compared.
        const QString text = QString::fromUtf8(row.text);
        // "Lock", "lock" and "LOCK" must all lead to the same command.
        for (const QString& written : {text, text.toLower(), text.toUpper()}) {
            SCOPED_TRACE(written.toStdString());
            EXPECT_EQ(BatchCommandTable::commandOf(written), row.command);
        }
        EXPECT_EQ(QString::fromUtf8(BatchCommandTable::rowOf(row.command).text), text);
    }
}

// Near misses have to fail as well: spaces at either end are not trimmed, a missing º is not
// overlooked, and neither a shortened text nor one with a number added is accepted.
TEST(BatchCommandTable, TextsOfNoBatchCommandFindNoRow)
{
    // "Show in Finder" works only as a job's one command; other texts must match whole.
    const char* const texts[] = {
        "", "Show in Finder", "Extension ", " Lock", "Rotate 90 Clockwise", "Rotate 90º", "Shell Script",
        "Change label 3",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // A text without a row gives an empty optional, and so does the empty text.
        EXPECT_EQ(BatchCommandTable::commandOf(QString::fromUtf8(text)), std::nullopt);
    }
}
