#pragma once

#include "metadata/support/KilledItemWrite.h"
#include "platform/support/StageKill.h"
#include "support/Fixtures.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

// A write of one file while another program appends to it: held just before each change the
// write makes on its way to the rename that puts its new data at the file's name, the write
// is refused with refused, the file holds what it held and the append, nothing of the write
// is left beside it, and the journal is empty.
namespace RacedItemWrite {

inline void expectTheAppendKeptBeforeTheRename(const QString& folder, const QString& name, const QByteArray& original,
                                               const QByteArray& journal, const std::function<int()>& write,
                                               int refused)
{
    const QString path = folder + QLatin1Char('/') + name;
    const QString sidecarName = QStringLiteral("._") + name;
    const QByteArray appended = "\nappended by another program";
    int first = -1;
    const auto prepare = KilledItemWrite::freshFile(folder, name, original, journal, [&] { first = write(); });
    ASSERT_EQ(first, 0) << "the write did not work";
    prepare();
    const std::vector<StageKill::Change> changes = StageKill::changesOf([&] { write(); });
    ASSERT_FALSE(changes.empty()) << "the write could not be traced";
    const std::string target = QFile::encodeName(path).toStdString();
    int renameStage = 0;
    for (std::size_t i = 0; i < changes.size() && renameStage == 0; ++i) {
        if (changes[i].call.starts_with("rename") && changes[i].path == target)
            renameStage = int(i) + 1;
    }
    ASSERT_GT(renameStage, 1) << "no change before the rename over the file";
    for (int stage = 1; stage < renameStage; ++stage) {
        SCOPED_TRACE(stage);
        SCOPED_TRACE(changes[std::size_t(stage - 1)].call + " " + changes[std::size_t(stage - 1)].path);
        prepare();
        const std::optional<int> answer = StageKill::interruptAt(stage, write, [&] {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            ASSERT_EQ(file.write(appended), appended.size());
        });
        ASSERT_TRUE(answer.has_value()) << "the write did not end";
        EXPECT_EQ(*answer, refused);
        EXPECT_TRUE(Fixtures::readFile(path) == original + appended) << "the append was lost";
        KilledItemWrite::expectNothingLeft(folder, name, journal);
    }
    QFile::remove(path);
    QFile::remove(folder + QLatin1Char('/') + sidecarName);
}

}
