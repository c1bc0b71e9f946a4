/*
 * Answers whether the program carries out a given menu command: a listed one yields true, and a
 * value the switch does not name ends at false.
 */
#include "app/BuiltMenuCommands.h"

namespace BuiltMenuCommands {

bool has(InspectorShell::MenuCommand command)
{
    using Command = InspectorShell::MenuCommand;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a newly added command.
    switch (command) {
    case Command::FileCommands:
    case Command::AboutBox:
    case Command::HistoryWindow:
    case Command::PathWindow:
    case Command::AreaLayout:
    case Command::ItemNavigation:
    case Command::WindowReset:
    case Command::StoredPreviews:
    case Command::TextEditor:
    case Command::FieldProperties:
    case Command::Presentation:
    case Command::Preferences:
    case Command::QuickPreview:
    case Command::MetadataTemplates:
        return true;
    // The maker publishes no web pages.
    case Command::MakerPages:
        break;
    }
    return false;
}

}
