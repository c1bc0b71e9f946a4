// One batch job over every file of a folder as a whole process, beside a shell loop of `mv`
// (bench/batchjobs.py). It links the command floor and what stands below it.
// Usage: pendrimory_batchjobs label FOLDER    (every file gets label 2)
//        pendrimory_batchjobs rename FOLDER   (every file's name gets "-r" behind it)
//        pendrimory_batchjobs iptc FOLDER     ("Set IPTC from Template": the caption "x"; prints
//                                              the resident memory before the job and its peak
//                                              during it, bench/iptcwrite.py)
#include "commands/RenameRules.h"
#include "commands/TembryBatchClass.h"
#include "formats/IptcRecord.h"
#include "foundation/Types.h"
#include "inspector/XZelmoArray.h"
#include "items/FolderItem.h"

#include <QApplication>

#include <QFile>

#include <cstdio>
#include <cstring>

namespace {

// The renamer's engine is not part of this floor; the job needs only some new name.
class AppendRules : public RenameRules {
public:
    AppendRules() { install(this); }
    QString Renamer(const QString& name, const QString&, int) override { return name + QLatin1String("-r"); }
};

// A line of /proc/self/status in kB, such as VmRSS or VmHWM.
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field) && line.size() > qsizetype(std::strlen(field)) && line[qsizetype(std::strlen(field))] == ':')
            return line.mid(qsizetype(std::strlen(field)) + 1).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The peak so far forgotten: VmHWM then counts from now.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

}

int main(int argc, char** argv)
{
    const bool label = argc == 3 && std::strcmp(argv[1], "label") == 0;
    const bool rename = argc == 3 && std::strcmp(argv[1], "rename") == 0;
    const bool iptc = argc == 3 && std::strcmp(argv[1], "iptc") == 0;
    if (!label && !rename && !iptc) {
        std::fputs("usage: pendrimory_batchjobs label|rename|iptc FOLDER\n", stderr);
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
    job.nopermcheck = true;
    if (iptc) {
        // The program's own list of picture types, as a first start has it.
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        IptcRecord caption;
        caption.setValues(IptcRecord::kApplicationRecord, 120, {"x"});
        job.pcom << QStringLiteral("Set IPTC from Template");
        job.iptcstring = caption.encode();
        resetPeak();
        const long before = statusKb("VmRSS");
        const int result = job.BatchExe();
        std::printf("rss before %ld kB, peak during %ld kB\n", before, statusKb("VmHWM"));
        return result == 0 ? 0 : 1;
    }
    job.pcom << QString::fromLatin1(label ? "Change label" : "Rename Objects");
    job.label = 2;
    const int result = job.BatchExe();
    return result == 0 ? 0 : 1;
}
