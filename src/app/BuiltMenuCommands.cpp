#include "app/BuiltMenuCommands.h"

namespace BuiltMenuCommands {

bool has(AppCommands::MenuCommand command)
{
    using Command = AppCommands::MenuCommand;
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
    case Command::Preferences:
        return true;
    // The maker's pages, the presentation, the quick preview and the template commands are
    // not built.
    case Command::MakerPages:
    case Command::Presentation:
    case Command::QuickPreview:
    case Command::MetadataTemplates:
        break;
    }
    return false;
}

}
