#include "text/Textmodul.h"

namespace Textmodul {

int InstrWoNull(const QString& s, const QString& find)
{
    if (find.isEmpty())
        return 0;
    return static_cast<int>(s.indexOf(find, 0, Qt::CaseInsensitive)) + 1;
}

}
