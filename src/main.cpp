#include "BuildInfo.h"
#include "app/Masse.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/globalrunning.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", BuildInfo::kProgramName, BuildInfo::kVersion);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(BuildInfo::kProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::kVersion));
    Masse::Debugversion = ApplicationFolder::containsItem(QStringLiteral("Debug"));
    Masse::isOSX = globalrunning::CheckOSX();

    // Stand-in main window until the real start-up chain exists.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pendrimory"));
    window.resize(420, 560);
    window.show();
    return app.exec();
}
