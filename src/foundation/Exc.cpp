#include "foundation/Exc.h"

#include <QDebug>

namespace Exc {

void MR(std::exception_ptr error, const QString& location)
{
    Q_UNUSED(error);
    qWarning().noquote() << QStringLiteral("Pendrimory occured in method ") + location;
}

void Merrr(std::exception_ptr error, const QString& location, const QString& parameter)
{
    Q_UNUSED(error);
    Q_UNUSED(location);
    Q_UNUSED(parameter);
}

}
