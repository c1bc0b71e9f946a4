#pragma once

#include "platform/TemporaryFileJournal.h"
#include "platform/support/StageKill.h"
#include "support/Fixtures.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

// A write of one file killed just before each of its changes to the folder: after the next
// start's sweep the file is the old one or the new one, alone in its folder beside a sidecar the
// write may keep the creation date in, and the journal is empty. check gets whether the new one
// was found, to read what it holds.
namespace KilledItemWrite {

inline void expectOldOrNewAtEveryStage(const QString& folder, const QString& name, const QByteArray& original,
                                       const QByteArray& journal, const std::function<void()>& write,
                                       const std::function<void(const QString& path, bool written)>& check)
{
    const QString path = folder + QLatin1Char('/') + name;
    const QString sidecarName = QStringLiteral("._") + name;
    // The sidecar and the journal go too: the first write makes them, and every run must make
    // the same changes.
    const auto prepare = [&] {
        QFile::remove(path);
        QFile::remove(folder + QLatin1Char('/') + sidecarName);
        QFile::remove(QFile::decodeName(journal));
        ASSERT_TRUE(Fixtures::writeFile(path, original));
    };
    // Once beforehand, so that what only the first write makes (the journal's own files) is no
    // stage of the runs counted and killed.
    prepare();
    write();
    prepare();
    const QString old = Fixtures::sha256Of(path);
    const int stages = StageKill::countStages(write);
    ASSERT_GT(stages, 0) << "the write could not be traced";
    const QString written = Fixtures::sha256Of(path);
    ASSERT_NE(written, old) << "the write did not work";
    for (int stage = 1; stage <= stages; ++stage) {
        SCOPED_TRACE(stage);
        prepare();
        ASSERT_TRUE(StageKill::killAt(stage, write));
        TemporaryFileJournal(journal).sweep();
        const QString now = Fixtures::sha256Of(path);
        EXPECT_TRUE(now == old || now == written) << "neither the old file nor the new one";
        check(path, now == written);
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll(sidecarName);
        EXPECT_EQ(left, QStringList{name});
        EXPECT_TRUE(TemporaryFileJournal(journal).entries().isEmpty());
    }
    QFile::remove(path);
    QFile::remove(folder + QLatin1Char('/') + sidecarName);
}

}
