/*
 * Reports what the focused text field allows and runs the menus' edit commands on it. Both methods
 * read the shared pointer Textmodul::Ewastefocus afresh at each call; while it is null, every flag
 * stays false and commands do nothing, except Save, which is handled before the pointer is read.
 */
#include "app/App.h"

#include "foundation/Exc.h"
#include "text/RtfEditField.h"
#include "text/Textmodul.h"

AppSubsystems::TextEditorFocus App::textEditorFocus()
{
    TextEditorFocus focus;
    RtfEditField* field = Textmodul::Ewastefocus;
    if (!field)
        return focus;
    focus.focused = true;
    focus.canCopy = field->Mcopypossible();
    // Both answers are needed: a read-only field offers no paste even when canPaste() is true.
    focus.canPaste = field->canPaste() && !field->isReadOnly();
    focus.canUndo = field->MundoPossible();
    focus.canRedo = field->Mredopossible();
    return focus;
}

void App::textEditorCommand(EditorCommand command)
{
    try {
        if (command == EditorCommand::Save) {
            // The save command of the text bar and the file commands: the current text view.
            Textmodul::msaveTExt();
            return;
        }
        RtfEditField* field = Textmodul::Ewastefocus;
        if (!field)
            return;
        switch (command) {
        case EditorCommand::Undo: field->Mundo(); break;
        case EditorCommand::Redo: field->Mredo(); break;
        case EditorCommand::Cut: field->cut(); break;
        case EditorCommand::Copy: field->copy(); break;
        case EditorCommand::Paste: field->paste(); break;
        // Removes the selection without putting it on the clipboard, unlike Cut; with nothing
        // selected the text stays as it is.
        case EditorCommand::Clear: field->textCursor().removeSelectedText(); break;
        case EditorCommand::SelectAll: field->editselectall(); break;
        case EditorCommand::PageSetup: field->TpageSetup(); break;
        case EditorCommand::Print: field->Tprint(); break;
        case EditorCommand::Find: field->find(QString()); break;
        default: break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "App.textEditorCommand");
    }
}
