/*
 * Formats sizes for the info list, either from a short walk of a file or package or from the
 * totals of a finished count. Both paths meet in sizeLines, which puts the summary of
 * MsizestringSub above the exact byte figures. The on-disk figure is the sum of the physical data
 * and resource sizes, and sizes are handled as doubles from there on.
 */
#include "infolist/SizeTexts.h"

#include "filesystem/Applications.h"
#include "foundation/Exc.h"
#include "items/TreeSize.h"

#include <QLocale>

#include <atomic>
#include <chrono>

namespace InfoListboxModul {

namespace {

constexpr double kKilo = 1024.0;
constexpr double kMega = 1048576.0;
// A package is walked while the list is filled; one too big for that is left to the count.
constexpr std::chrono::milliseconds kPackageWalkBudget{40};

// The masks "#,###,##0.00" and "#,###,###,##0": thousands grouped as the locale groups them.
QString groupedNumber(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(value, 'f', decimals);
}

QString wholeNumber(double value)
{
    return QString::number(value, 'f', 0);
}

QString sizeLines(double onDisk, double logData, double logRes)
{
    const QChar cr(13);
    return MsizestringSub(onDisk, logData) + cr + groupedNumber(logData + logRes, 0) + QStringLiteral(" Bytes") + cr
        + groupedNumber(logData, 0) + QStringLiteral(" Bytes Data") + cr + groupedNumber(logRes, 0)
        + QStringLiteral(" Bytes Resource");
}

}

QString MsizestringSub(double onDisk, double data)
{
    // The on-disk size alone picks the unit and the data figure follows it: 4096 bytes on disk
    // with 300 of data read as 4.00 K and 0.29 K.
    if (onDisk < kKilo)
        return wholeNumber(onDisk) + QStringLiteral(" Bytes o.d. (") + wholeNumber(data) + QStringLiteral(" Bytes Data)");
    if (onDisk < kMega)
        return groupedNumber(onDisk / kKilo, 2) + QStringLiteral(" K o.d. (") + groupedNumber(data / kKilo, 2)
            + QStringLiteral(" K Data)");
    return groupedNumber(onDisk / kMega, 2) + QStringLiteral(" MB o.d. (") + groupedNumber(data / kMega, 2)
        + QStringLiteral(" MB Data)");
}

QString Msizestring(const FolderItem& item)
{
    try {
        if (item.isNil())
            return {};
        const bool package = FolderitemExt::MIsBundle(item);
        if (!package && item.Directory())
            return {};
        // This flag stays false, so the walk is not stopped through it; a package gets its limit
        // from the deadline below, a single file gets none.
        const std::atomic<bool> never{false};
        TreeSizeWalker walker(never);
        if (package)
            walker.setDeadline(std::chrono::steady_clock::now() + kPackageWalkBudget);
        TreeSize sizes;
        // Any result but 0 drops the sums gathered so far, so a partial size is not shown as the
        // whole.
        if (walker.add(item.nativePath(), sizes) != 0)
            return {};
        return sizeLines(static_cast<double>(sizes.physicalData + sizes.physicalResource),
                         static_cast<double>(sizes.logicalData), static_cast<double>(sizes.logicalResource));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("InfoListboxModul.Msizestring"));
        return {};
    }
}

QString Mmultisizestring(double physData, double physRes, double logData, double logRes, qint64 items,
                         qint64 unreadable)
{
    QString text = sizeLines(physData + physRes, logData, logRes) + QChar(13) + QString::number(items)
        + QStringLiteral(" items");
    if (unreadable > 0)
        text += QChar(13) + QString::number(unreadable) + QStringLiteral(" not readable, not counted");
    return text;
}

}
