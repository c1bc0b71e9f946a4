#pragma once

#include "inspector/InspectorShell.h"

#include <QString>

// Which operation a file command's text and menu tag lead to: the navigation steps, the
// per-item actions, the batches and the few small commands of the dispatcher. Pure: it only
// reads the text and the tag.
namespace FileCommandTable {

enum class Route {
    Nothing,
    // Whatever the text: the tag of the lossless-JPEG menu and of the shell-script menu.
    JpegBatch,
    ShellScriptBatch,
    // Navigation.
    StartPresentation,
    NextItem,
    PreviousItem,
    GetSelection,
    HistoryBack,
    HistoryForward,
    UseStandard,
    // File commands.
    ChangeLabel,
    Delete,
    ShowInFinder,
    FinderInfo,
    ResolveAlias,
    AddToFavorites,
    PrintDocument,
    DeleteResource,
    Open,
    CreateIcon,
    CreatePreviews,
    MakeAlias,
    Rename,
    MoveToTrash,
    NewFolder,
    NewTextFile,
    NewRtfFile,
    Duplicate,
    PreviewBatch,
    SaveText,
    Refresh,
    EjectVolume,
};

inline constexpr int kJpegTag = 10;
inline constexpr int kShellScriptTag = 123;

struct Decision {
    Route route = Route::Nothing;
    int label = 0;   // ChangeLabel: the label number
};

// Texts are whole and compared without regard to case ("Open " keeps its blank); a label
// command is any text containing "ChangeLabel", its number the value of its last character.
Decision route(const QString& command, int code);

// The part of the program a route is carried out by; a command whose part the application
// does not have (InspectorShell::hasMenuCommand) does nothing, so its controls stay disabled.
InspectorShell::MenuCommand requirement(Route route);

}
