#include "multimedia/ProgramModule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace ProgramModule {

QFunctionPointer entry(const char* fileName, const char* entryName)
{
    // Only the program's own folder: never a library a search path happens to offer.
    QLibrary library(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(fileName));
    const QFunctionPointer function = library.resolve(entryName);
    if (!function)
        qWarning("module %s: %s", fileName, qUtf8Printable(library.errorString()));
    return function;
}

}
