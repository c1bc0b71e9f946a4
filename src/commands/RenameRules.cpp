#include "commands/RenameRules.h"

RenameRules& RenameRules::standard()
{
    static RenameRules rules;
    return rules;
}
