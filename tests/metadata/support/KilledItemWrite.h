#pragma once

#include "items/TemporaryFileJournal.h"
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

// What puts the file back as every run of a write finds it: the original alone, without the
// sidecar and the journal the write makes, so that each run makes the same changes. Run once
// beforehand, the write makes what only a first write makes (the journal's own files), which is
// then no stage of the runs.
inline std::function<void()> freshFile(const QString& folder, const QString& name, const QByteArray& original,
                                       const QByteArray& journal, const std::function<void()>& write)
{
    const auto prepare = [=] {
        QFile::remove(folder + QLatin1Char('/') + name);
        QFile::remove(folder + QStringLiteral("/._") + name);
        QFile::remove(QFile::decodeName(journal));
        ASSERT_TRUE(Fixtures::writeFile(folder + QLatin1Char('/') + name, original));
    };
    prepare();
    write();
    return prepare;
}

// The file alone in its folder but for its sidecar, and the journal empty: nothing of a write
// is left.
inline void expectNothingLeft(const QString& folder, const QString& name, const QByteArray& journal)
{
    QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("._") + name);
    EXPECT_EQ(left, QStringList{name});
    EXPECT_TRUE(TemporaryFileJournal(journal).entries().isEmpty());
}

inline void expectOldOrNewAtEveryStage(const QString& folder, const QString& name, const QByteArray& original,
                                       const QByteArray& journal, const std::function<void()>& write,
                                       const std::function<void(const QString& path, bool written)>& check)
{
    const QString path = folder + QLatin1Char('/') + name;
    const QString sidecarName = QStringLiteral("._") + name;
    const auto prepare = freshFile(folder, name, original, journal, write);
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
        expectNothingLeft(folder, name, journal);
    }
    QFile::remove(path);
    QFile::remove(folder + QLatin1Char('/') + sidecarName);
}

}
