// The program's own code for one job, run as a whole process so that bench/compare.sh can time
// it beside the command-line tool that does the same job (the kind, the copy and the delete have
// drivers of their own on lower floors). Usage: JOB ARG...
//   info-record FOLDER   each item's catalog record and comment
//   info-getters FOLDER  the same fields asked one by one through FolderItem
//   info-rows FOLDER     the info list's standard rows of each item, one item after another
//   info-display FILE... the info list refreshed for each item in turn: the first, the median
//                        and the longest refresh after the first, in milliseconds
//   mark FILE COMMENT    gives FILE a sidecar (comment, type and creator) for the test data
//   agree CONFIG [ungrouped] [whole-texts]  preferences in CONFIG (the configuration folder the
//                        environment names) as a first start leaves them once its licence was
//                        agreed to; ungrouped: with "Treat selection as group" off, so Next Item
//                        steps through a set of items (bench/itemdisplay.py); whole-texts: text
//                        files and RTF documents loaded whole (load limit -1)
#include "app/FirstStartUpAndRepair.h"
#include "formats/CatalogRecord.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/StandardInfoRows.h"
#include "items/CatalogInfo.h"
#include "items/FolderItem.h"
#include "platform/MemoryBlock.h"
#include "prefs/TembryPrefs.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void printLine(const QString& line)
{
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

QString dateText(const std::optional<Date>& date)
{
    return date ? QString::number(date->unixSeconds()) : QStringLiteral("-");
}

int infoByRecord(const FolderItem& folder)
{
    constexpr std::uint32_t which = CatalogRecord::kNodeFlags | CatalogRecord::kNodeID | CatalogRecord::kAllDates
        | CatalogRecord::kFinderInfo | CatalogRecord::kDataSizes;
    for (const FolderItem& item : folder.childrenWithSnapshots()) {
        MemoryBlock record;
        if (const int error = CatalogInfo::read(item, which, record); error != 0)
            return error;
        printLine(item.Name() + QLatin1Char(' ') + QString::number(record.Size()) + QLatin1Char(' ') + item.comment());
    }
    return 0;
}

int infoByGetters(const FolderItem& folder)
{
    for (const FolderItem& item : folder.childrenWithSnapshots()) {
        printLine(item.Name() + QLatin1Char(' ') + QString::number(item.Length()) + QLatin1Char(' ')
                  + dateText(item.ModificationDate()) + QLatin1Char(' ') + dateText(item.CreationDate())
                  + QLatin1Char(' ') + QString::number(item.nodeID()) + QLatin1Char(' ') + item.MacType()
                  + item.MacCreator() + QLatin1Char(' ') + QString::number(item.Visible())
                  + QString::number(item.Locked()) + QLatin1Char(' ') + item.comment());
    }
    return 0;
}

// Each item on its own, as the list shows one item after another: its own look at the disk.
int infoRows(const FolderItem& folder)
{
    StandardInfoRows::Values values;
    StandardInfoRows::ItemState state;
    const auto size = [](const FolderItem& item) { return QString::number(item.Length()); };
    for (const FolderItem& item : folder.children()) {
        values.fill(QString());
        StandardInfoRows::MStandardinfo(item, {}, size, values, state);
        printLine(item.Name() + QLatin1Char(' ') + values[9] + QLatin1Char(' ') + values[5] + QLatin1Char(' ')
                  + values[2]);
    }
    return 0;
}

// Start-up timing needs a start that shows no licence; a bench must never write over the
// preferences of the account it runs in, so the folder has to be named and has to match.
int agree(const QString& config, bool ungrouped, bool wholeTexts)
{
    const FolderItem file = TembryPrefs::prefsFile(true);
    if (file.isNil() || !file.path().startsWith(QDir(config).absolutePath() + QLatin1Char('/'))) {
        std::fputs("agree: the preferences would not land in the folder given\n", stderr);
        return 2;
    }
    TembryPrefs().AMreadPrefsFile();
    FirstStartUpAndRepair();
    Masse::EfirstStart = 1;
    if (ungrouped)
        ZelmoGlobals::XXgroupinfo = false;
    if (wholeTexts)
        Masse::ELTextlength = Masse::ELRTFlength = -1;
    return TembryPrefs().writePrefsFile();
}

// As the list of the main window shows one item after another, with the Info, Path and
// Volume areas open. A refresh has one frame (16 ms) to stay smooth.
int infoDisplay(int argc, char** argv)
{
    using namespace InfoListboxModul;
    MinfoArrayRedimmer();
    MInfoLIstboxOpen();
    ginfoisopen = Gpathisopen = GVolisopen = true;
    InfoListbox list;
    list.resize(400, 300);
    list.Mopen();
    list.MopenCloseSUB();
    std::vector<double> ms;
    for (int i = 2; i < argc; ++i) {
        list.setEinfof(FolderItem::fromNativePath(argv[i]));
        QElapsedTimer clock;
        clock.start();
        list.Minfo(false, false);
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    if (ms.empty())
        return 2;
    const double first = ms.front();
    std::vector<double> rest(ms.begin() + 1, ms.end());
    std::sort(rest.begin(), rest.end());
    const double median = rest.empty() ? first : rest[rest.size() / 2];
    const double longest = rest.empty() ? first : rest.back();
    std::printf("info-display: %zu items, first %.2f ms, median %.2f ms, longest after the first %.2f ms\n",
                ms.size(), first, median, longest);
    return 0;
}

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: pendrimory_benchdriver info-record|info-getters|info-rows|info-display|mark|agree ARG...\n", stderr);
        return 2;
    }
    const char* job = argv[1];
    const bool widgets = std::strcmp(job, "info-display") == 0;
    std::unique_ptr<QCoreApplication> app = widgets ? std::make_unique<QApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    const FolderItem first = FolderItem::fromNativePath(argv[2]);
    int result = 2;
    if (std::strcmp(job, "info-record") == 0) {
        result = infoByRecord(first);
    } else if (std::strcmp(job, "info-getters") == 0) {
        result = infoByGetters(first);
    } else if (std::strcmp(job, "info-rows") == 0) {
        result = infoRows(first);
    } else if (widgets) {
        result = infoDisplay(argc, argv);
    } else if (std::strcmp(job, "mark") == 0 && argc == 4) {
        result = first.setComment(QString::fromLocal8Bit(argv[3]));
        if (result == 0)
            result = first.setMacType(QStringLiteral("TEXT"));
        if (result == 0)
            result = first.setMacCreator(QStringLiteral("ttxt"));
    } else if (std::strcmp(job, "agree") == 0) {
        const std::vector<std::string> options(argv + 3, argv + argc);
        const auto given = [&options](const char* name) { return std::ranges::count(options, name) == 1; };
        if (std::ranges::all_of(options, [](const std::string& o) { return o == "ungrouped" || o == "whole-texts"; }))
            result = agree(QString::fromLocal8Bit(argv[2]), given("ungrouped"), given("whole-texts"));
    }
    std::fflush(stdout);
    return result == 0 ? 0 : 1;
}
