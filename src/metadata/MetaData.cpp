#include "metadata/MetaData.h"

#include "foundation/Exc.h"

namespace MetaData {

QString Mchomp(const QString& text)
{
    try {
        qsizetype end = text.size();
        while (end > 0 && text.at(end - 1).unicode() < 32)
            --end;
        return text.left(end);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Mchomp"));
        return QString();
    }
}

}
