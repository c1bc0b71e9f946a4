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
    case Command::Presentation:
        return true;
    // The preferences window, the maker's pages, the quick preview and the
    // template commands are not built.
    case Command::Preferences:
    case Command::MakerPages:
    case Command::QuickPreview:
    case Command::MetadataTemplates:
        break;
    }
    return false;
}

}
