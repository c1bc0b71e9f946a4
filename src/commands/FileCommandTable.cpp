/*
 * Translates a command text and its menu tag into a route, and a route into the part of the
 * program it needs. route tries the tags first, then the label command, then the table of whole
 * texts. Nothing is stored, so asking whether a command can run and running it reach the same
 * decision.
 */
#include "commands/FileCommandTable.h"
#include "inspector/InspectorShell.h"

namespace FileCommandTable {

namespace {

// Several texts may share a route: "Open " and "Open original" both lead to Open.
struct Row {
    const char* text;
    Route route;
};

// Navigation first, then the file commands in the order they are tried; the texts are all
// distinct, so the order only matters to a reader.
constexpr Row kRows[] = {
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

// A character read as a number: "7" is 7, anything else 0.
int numericValue(QChar c)
{
    // One ASCII digit is read, so "ChangeLabel3" gives 3, "ChangeLabel12" gives 2 and
    // "ChangeLabel" gives 0.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

}

Decision route(const QString& command, int code)
{
    // The tags win over the text, since items of these two menus carry free text that might equal
    // a command.
    if (code == kJpegTag)
        return {Route::JpegBatch};
    if (code == kShellScriptTag)
        return {Route::ShellScriptBatch};
    // The label command goes before every whole text: "ChangeLabel" may stand anywhere.
    if (command.contains(QLatin1String("ChangeLabel"), Qt::CaseInsensitive))
        return {Route::ChangeLabel, numericValue(command.back())};
    // A text without a row falls through to Nothing with label 0.
    for (const Row& row : kRows) {
        if (command.compare(QLatin1String(row.text), Qt::CaseInsensitive) == 0)
            return {row.route};
    }
    return {};
}

InspectorShell::MenuCommand requirement(Route route)
{
    using Command = InspectorShell::MenuCommand;
    // The default also takes in Nothing, so callers must test for that route before they rely on
    // the answer.
    switch (route) {
    case Route::StartPresentation: return Command::Presentation;
    case Route::NextItem:
    case Route::PreviousItem: return Command::ItemNavigation;
    case Route::UseStandard: return Command::MetadataTemplates;
    case Route::CreateIcon:
    case Route::CreatePreviews: return Command::StoredPreviews;
    case Route::SaveText: return Command::TextEditor;
    default: return Command::FileCommands;
    }
}

}
