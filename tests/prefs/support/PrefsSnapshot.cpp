/*
 * Captures the settings as comparable values: the encoded data fork, the resources, and named
 * values supplied by registered readers. Tests register readers first, take a snapshot on each
 * side of an action, and use the listed differences to explain a mismatch.
 */
#include "prefs/support/PrefsSnapshot.h"

#include "prefs/PrefsDataFork.h"
#include "prefs/PrefsResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Past the end gives -1, which no real byte can equal, so a longer fork reports its extra bytes
// even when they are 0.
int byteAt(const QByteArray& bytes, qsizetype i) { return i < bytes.size() ? quint8(bytes[i]) : -1; }

// One list for the whole run; readers stay registered from test to test.
std::vector<std::pair<QString, std::function<QString()>>>& runOnlyReaders()
{
    static std::vector<std::pair<QString, std::function<QString()>>> readers;
    return readers;
}

} // namespace

void PrefsSnapshot::addRunOnly(const QString& name, std::function<QString()> read)
{
    // Replacing in place keeps one entry per name and its position, which matters because
    // differences pairs entries by index.
    for (auto& reader : runOnlyReaders()) {
        if (reader.first == name) {
            reader.second = std::move(read);
            return;
        }
    }
    runOnlyReaders().emplace_back(name, std::move(read));
}

PrefsSnapshot PrefsSnapshot::take()
{
    PrefsSnapshot snapshot;
    snapshot.dataFork = PrefsDataFork::encode();
    for (const PrefsResources::Resource& resource : PrefsResources::collect()) {
        // The zero byte separates the name from the data that follows.
        snapshot.resources.append(resource.type + ' ' + QByteArray::number(resource.id) + ' ' + resource.name
                                  + '\0' + resource.data);
    }
    for (const auto& [name, read] : runOnlyReaders())
        snapshot.runOnly.append({name, read()});
    return snapshot;
}

QStringList PrefsSnapshot::differences(const PrefsSnapshot& other) const
{
    QStringList lines;
    const qsizetype bytes = std::max(dataFork.size(), other.dataFork.size());
    for (qsizetype i = 0; i < bytes; ++i) {
        if (byteAt(dataFork, i) != byteAt(other.dataFork, i))
            lines.append(QStringLiteral("data fork byte %1: %2 -> %3")
                             .arg(i)
                             .arg(byteAt(dataFork, i))
                             .arg(byteAt(other.dataFork, i)));
    }
    const qsizetype count = std::max(resources.size(), other.resources.size());
    for (qsizetype i = 0; i < count; ++i) {
        // Beyond the shorter list, value(i) yields an empty array, so an added or removed resource
        // counts as a difference. The first 12 bytes label it.
        if (resources.value(i) != other.resources.value(i))
            lines.append(QStringLiteral("resource %1").arg(QString::fromLatin1(
                (i < resources.size() ? resources[i] : other.resources[i]).left(12))));
    }
    for (qsizetype i = 0; i < std::min(runOnly.size(), other.runOnly.size()); ++i) {
        if (runOnly[i] != other.runOnly[i])
            lines.append(QStringLiteral("%1: %2 -> %3").arg(runOnly[i].first, runOnly[i].second,
                                                           other.runOnly[i].second));
    }
    return lines;
}

void PrefsSnapshot::expectChangedTo(const PrefsSnapshot& before, const PrefsSnapshot& after, const PrefsSnapshot& expected)
{
    EXPECT_NE(before, after) << "the control changed nothing";
    EXPECT_EQ(after, expected) << after.differences(expected).join(QLatin1Char('\n')).toStdString();
}
