#include "formats/RenameTemplate.h"
#include "renamer/TembryrenamerClass.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool holdsTagText(const RenameTemplate& rules)
{
    const QString values[] = {rules.area.start, rules.area.end, rules.area.replacement, rules.strings.search,
                              rules.strings.replacement, rules.strings.occurrence, rules.characters.find,
                              rules.characters.replacement, rules.sequence.base, rules.sequence.start,
                              rules.sequence.step, rules.sequence.after, rules.sequence.position, rules.prepend,
                              rules.append};
    for (const QString& value : values) {
        if (value.contains(QLatin1Char('<')))
            return true;
    }
    return false;
}

}

// A stored template is text a user typed or a pick-list file held: any text parses, every rule
// applies without fault, and a template whose values hold no tag text is written back to the
// same rules.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RenameTemplate rules = RenameTemplate::parse(text);
    if (!holdsTagText(rules) && RenameTemplate::parse(rules.written()) != rules)
        std::abort();
    for (const int index : {0, 7, -3}) {
        const QString name = TembryrenamerClass::Renamer(QStringLiteral("dsc_0042 Ärger 😀"), rules, index);
        TembryrenamerClass::CheckCase(name, rules);
    }
    if (TembryrenamerClass::Renamer(text, RenameTemplate(), 0) != text)
        std::abort();
    return 0;
}
