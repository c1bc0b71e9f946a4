// One batch job over every file of a folder as a whole process, beside a shell loop of `mv`
// (bench/batchjobs.py). It links the command floor and what stands below it.
// Usage: pendrimory_batchjobs label FOLDER    (every file gets label 2)
//        pendrimory_batchjobs rename FOLDER   (every file's name gets "-r" behind it)
#include "commands/RenameRules.h"
#include "commands/TembryBatchClass.h"
#include "inspector/XZelmoArray.h"
#include "platform/FolderItem.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {

// The renamer's engine is not part of this floor; the job needs only some new name.
class AppendRules : public RenameRules {
public:
    AppendRules() { install(this); }
    QString Renamer(const QString& name, const QString&, int) override { return name + QLatin1String("-r"); }
};

}

int main(int argc, char** argv)
{
    const bool label = argc == 3 && std::strcmp(argv[1], "label") == 0;
    const bool rename = argc == 3 && std::strcmp(argv[1], "rename") == 0;
    if (!label && !rename) {
        std::fputs("usage: pendrimory_batchjobs label|rename FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    QList<FolderItem> items;
    for (const FolderItem& item : FolderItem::fromNativePath(argv[2]).children()) {
        if (!item.Directory())
            items << item;
    }
    XZelmoArray& array = XZelmoArray::makeCurrent();
    array.setGroupinfo(true);
    array.fill(items);
    AppendRules rules;
    TembryBatchClass job;
    job.pcom << QString::fromLatin1(label ? "Change label" : "Rename Objects");
    job.label = 2;
    job.nopermcheck = true;
    const int result = job.BatchExe();
    return result == 0 ? 0 : 1;
}
