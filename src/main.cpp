/*
 * Sets up the process, then tries a run without a window; only when that declines does the
 * application start, with the pending message handed on.
 */
#include "app/ApplicationRun.h"
#include "app/ProgramEntry.h"
#include "items/ItemKinds.h"
#include "platform/FreedMemory.h"

#include <QtPlugin>

// The picture formats Qt lacks, read through QImageReader.
Q_IMPORT_PLUGIN(OwnImageFormatsPlugin)

int main(int argc, char* argv[])
{
    FreedMemory::setUp();
    ItemKinds::setUpProcess();
    int exitCode = 0;
    AppleEventMessage pending;
    if (ProgramEntry::runWithoutWindow(argc, argv, exitCode, pending))
        return exitCode;
    return ApplicationRun::run(argc, argv, pending);
}
