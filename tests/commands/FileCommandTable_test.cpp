/*
 * Checks the table that turns a command text and a numeric code into a route and, for label
 * commands, a label number. The tests call route() directly on rows of texts, so no command runs
 * and no application object is needed. Together they fix an order of decisions: codes 10 and 123
 * come first, then a label command found anywhere in the text, then a match of the whole text in
 * any case. Whatever is left gives Route::Nothing.
 */
#include "commands/FileCommandTable.h"

#include <gtest/gtest.h>

using FileCommandTable::Route;

TEST(FileCommandTable, EveryCommandTextFindsItsRoute)
{
    // Two texts may share a route, as "Rename" and "Rename favorite" do. "Open " is listed with
    // its trailing blank because the blank belongs to the command.
    const struct {
        const char* text;
        Route route;
    } rows[] = {
        {"Start Presentation", Route::StartPresentation},
        {"Next Item", Route::NextItem},
        {"Previous Item", Route::PreviousItem},
        {"Get Selection", Route::GetSelection},
        {"History back", Route::HistoryBack},
        {"History forward", Route::HistoryForward},
        {"Use Standard", Route::UseStandard},
        {"Delete", Route::Delete},
        {"Show in Finder", Route::ShowInFinder},
        {"Show favorite in Finder", Route::ShowInFinder},
        {"Finder Info", Route::FinderInfo},
        {"Resolve Alias", Route::ResolveAlias},
        {"Add to Favorites", Route::AddToFavorites},
        {"Print Document", Route::PrintDocument},
        {"Delete Resource", Route::DeleteResource},
        {"Open ", Route::Open},
        {"Open original", Route::Open},
        {"Create Icon", Route::CreateIcon},
        {"Make Alias", Route::MakeAlias},
        {"Rename", Route::Rename},
        {"Rename favorite", Route::Rename},
        {"Move to Trash", Route::MoveToTrash},
        {"New Folder", Route::NewFolder},
        {"New Text File", Route::NewTextFile},
        {"New RTF File", Route::NewRtfFile},
        {"Duplicate", Route::Duplicate},
        {"Delete Previews", Route::PreviewBatch},
        {"Create Preview(s)", Route::CreatePreviews},
        {"Save Text", Route::SaveText},
        {"Refresh", Route::Refresh},
        {"Eject Volume", Route::EjectVolume},
    };
    for (const auto& row : rows) {
        const QString text = QString::fromLatin1(row.text);
        // Case must not matter, so each row runs three times: as written, in lower case and in
        // upper case.
        for (const QString& written : {text, text.toLower(), text.toUpper()}) {
            SCOPED_TRACE(written.toStdString());
            EXPECT_EQ(FileCommandTable::route(written, 0).route, row.route);
        }
    }
}

TEST(FileCommandTable, TextsThatAreNoWholeCommandDoNothing)
{
    // Blanks count. "Open " is a command, yet "Open", "Open  " and " Open " are not, and trimming
    // the text first would turn "Delete " into a real Delete.
    const char* const texts[] = {
        "", "Open", "Open  ", " Open ", "Delete now", "Delete ", "Rename it", "Refresh!", "Duplicate\n",
        "Move to trash please", "Eject", "Label",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FileCommandTable::route(QString::fromLatin1(text), 0).route, Route::Nothing);
    }
}

TEST(FileCommandTable, TheLabelNumberIsTheValueOfTheLastCharacter)
{
    // Only one character is read: "ChangeLabel12" gives 2, not 12. A last character that is no
    // digit gives 0, as in "ChangeLabel 9x", and the route is still ChangeLabel.
    const struct {
        const char* text;
        int label;
    } rows[] = {
        {"ChangeLabel5", 5}, {"ChangeLabel 5", 5},  {"Colors ChangeLabel5", 5}, {"ChangeLabel", 0},
        {"ChangeLabel12", 2}, {"changelabel7", 7}, {"ChangeLabel 9x", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const FileCommandTable::Decision decision = FileCommandTable::route(QString::fromLatin1(row.text), 0);
        EXPECT_EQ(decision.route, Route::ChangeLabel);
        EXPECT_EQ(decision.label, row.label);
    }
    // A label command that also reads like another command is still the label command.
    EXPECT_EQ(FileCommandTable::route(QStringLiteral("Delete ChangeLabel3"), 0).route, Route::ChangeLabel);
}

TEST(FileCommandTable, TheJpegAndShellScriptTagsWinOverAnyText)
{
    const char* const texts[] = {"Delete", "Move to Trash", "Rotate 90° right", "", "ChangeLabel4"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FileCommandTable::route(QString::fromUtf8(text), 10).route, Route::JpegBatch);
        EXPECT_EQ(FileCommandTable::route(QString::fromUtf8(text), 123).route, Route::ShellScriptBatch);
    }
    // Other tags leave the text in charge.
    EXPECT_EQ(FileCommandTable::route(QStringLiteral("Delete"), 11).route, Route::Delete);
    // A negative code is ignored like any other code without a route of its own.
    EXPECT_EQ(FileCommandTable::route(QStringLiteral("Delete"), -1).route, Route::Delete);
}
