/*
 * Keeps the file types in one constant table and finds them by a linear search over their names.
 * The MIME lookup goes through the same search, so both treat letter case alike.
 */
#include "foundation/RegisteredFileTypes.h"

#include <iterator>

namespace RegisteredFileTypes {

namespace {

// Finder kinds arrive as files; the program's own drag flavours carry private types.
constexpr char kFiles[] = "text/uri-list";

constexpr FileType kFileTypes[] = {
    {"PREF", "????", "pref", "", kFiles},
    {"APPL", "????", "APPL", ".app", kFiles},
    {"PICT", "????", "PICT", "", kFiles},
    {"TEXT", "????", "TEXT", "", kFiles},
    {"8BPS", "????", "8BPS", "", kFiles},
    {"fold", "????", "fold", "", kFiles},
    {"MACS", "????", "MACS", "", kFiles},
    {"any", "????", "????", "", kFiles},
    {"clpt", "drag", "clpt", "", kFiles},
    {"ttro", "????", "ttro", "", kFiles},
    {"styl", "????", "styl", "", kFiles},
    {"URL ", "", "URL ", "", kFiles},
    {"ilht", "drag", "ilht", "", kFiles},
    {"ilma", "drag", "ilma", "", kFiles},
    {"hehe", "????", "hehe", "", "application/x-pendrimory-hehe"},
    {"Pnd+", "????", "Pnd+", "", "application/x-pendrimory-pnd+"},
    {"XTme", "????", "XTme", ".xtme", "application/x-pendrimory-xtme"},
    {"XTip", "????", "XTip", ".xtip", "application/x-pendrimory-xtip"},
    {"XTqt", "????", "XTqt", ".xtqt", "application/x-pendrimory-xtqt"},
    {"VTME", "????", "VTME", ".vtme", "application/x-pendrimory-vtme"},
    {"QTUD", "????", "QTUD", ".qtud", "application/x-pendrimory-qtud"},
    {"iptc", "????", "IPTC", ".iptc", "application/x-pendrimory-iptc"},
    {"XTex", "", "XTex", "", "application/x-pendrimory-xtex"},
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(kFileTypes) == 23);

}

std::span<const FileType> all()
{
    return kFileTypes;
}

const FileType* byName(const QString& name)
{
    for (const FileType& type : kFileTypes) {
        if (name.compare(QLatin1String(type.name), Qt::CaseInsensitive) == 0)
            return &type;
    }
    return nullptr;
}

QString mimeTypeOf(const QString& name)
{
    const FileType* type = byName(name);
    return type ? QString::fromLatin1(type->mime) : QString();
}

}
