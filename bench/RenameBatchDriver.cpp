// One rename batch over every file of a folder as a whole process, with the renamer's own
// engine, beside the `rename` command (bench/renamebatch.py). The template puts "x-" in front
// and numbers the items behind the name ("-00001" on); sidecars go along with their files.
// The moves are journalled as in the program, in a journal beside the folder. Prints the
// batch's own time ("batch <ms>"): from the command to its end, the items already listed, as a
// user of the running program waits for it.
// Usage: pendrimory_renamebatch FOLDER
#include "commands/RenameRules.h"
#include "commands/TembryBatchClass.h"
#include "inspector/XZelmoArray.h"
#include "items/FolderItem.h"
#include "items/NativePaths.h"
#include "items/TemporaryFileJournal.h"
#include "renamer/TembryrenamerClass.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: pendrimory_renamebatch FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    const QByteArray folder(argv[1]);
    TemporaryFileJournal::setShared(NativePaths::folderOf(folder) + "/rename journal");
    QList<FolderItem> items;
    // As a window's list has them: one pass over the folder.
    for (const FolderItem& item : FolderItem::fromNativePath(folder).childrenWithSnapshots()) {
        if (!item.Directory())
            items << item;
    }
    XZelmoArray& array = XZelmoArray::makeCurrent();
    array.setGroupinfo(true);
    array.fill(items);
    TembryrenamerClass engine;
    RenameRules::install(&engine);
    TembryBatchClass job;
    job.nopermcheck = true;
    job.pcom << QStringLiteral("Rename Objects");
    job.RenamerString = QStringLiteral(
        "<RNSequence><RNSeqBase>-</RNSeqBase><RNSeqstartnum>00001</RNSeqstartnum><RNSeqInc>1</RNSeqInc>"
        "<RNSeqAppS></RNSeqAppS><RNSeqPos>RNSeqAppS</RNSeqPos></RNSequence><RNPrepend>x-</RNPrepend>");
    QElapsedTimer clock;
    clock.start();
    const int result = job.BatchExe();
    std::printf("batch %.3f\n", double(clock.nsecsElapsed()) / 1e6);
    return result == 0 ? 0 : 1;
}
