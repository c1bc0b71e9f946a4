/*
 * Passes menu commands to the hex view that HexEditorModul::EHexFocus points to. One method
 * reports whether that pointer is set, the other reads it again for each command, so a command
 * that comes when no hex view has the focus does nothing.
 */
#include "app/App.h"

#include "foundation/Exc.h"
#include "hex/HexEdit.h"
#include "hex/HexEditorModul.h"

bool App::hexViewFocused()
{
    return HexEditorModul::EHexFocus != nullptr;
}

void App::hexViewCommand(EditorCommand command)
{
    try {
        HexEdit* view = HexEditorModul::EHexFocus;
        if (!view)
            return;
        switch (command) {
        case EditorCommand::SelectAll: view->editselectall(); break;
        case EditorCommand::Copy: view->EditCopy(); break;
        case EditorCommand::FindHex: view->findhex(); break;
        case EditorCommand::FindAscii: view->findAsc(); break;
        case EditorCommand::FindNextHex: view->searchHexG(); break;
        case EditorCommand::FindNextAscii: view->searchAsciiG(); break;
        // Editor commands without a counterpart here are ignored silently.
        default: break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "App.hexViewCommand");
    }
}
