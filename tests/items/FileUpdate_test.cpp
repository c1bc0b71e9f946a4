#include "items/FileUpdate.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using FileUpdateTest = TempHomeTest;

namespace {

ino_t inodeAt(const QByteArray& path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 ? status.st_ino : 0;
}

}

// What stands at the name decides where the data go: a link keeps leading to them, also one
// that led nowhere before; what is no file is never written over.
TEST_F(FileUpdateTest, TheDataGoWhereTheNameLeads)
{
    const QString path = workPath(QStringLiteral("settings"));
    const QString target = workPath(QStringLiteral("elsewhere/settings"));
    const struct {
        const char* name;
        std::function<void()> make;
        int result;
        QString dataAt;   // where the new data are to be found; empty: nowhere
        bool linkStays;
    } cases[] = {
        {"nothing there", [] {}, 0, path, false},
        {"a file", [&] { Fixtures::writeFile(path, "old"); }, 0, path, false},
        {"a link to a file", [&] { Fixtures::writeFile(target, "old"); QFile::link(target, path); }, 0, target, true},
        {"a link that leads nowhere yet", [&] { QFile::link(target, path); }, 0, target, true},
        {"a folder", [&] { QDir().mkpath(path); }, ResultCodes::kNotAFile, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(workPath(QString())).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("elsewhere"))));
        c.make();
        EXPECT_EQ(FileUpdate::write(QFile::encodeName(path), "new"), c.result);
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.linkStays);
        if (!c.dataAt.isEmpty()) {
            EXPECT_EQ(Fixtures::readFile(c.dataAt), "new");
        }
        // The creation date of a file replaced is kept in its sidecar.
        QStringList beside = QDir(workPath(QStringLiteral("elsewhere"))).entryList(QDir::Files | QDir::Hidden);
        beside.removeAll(QStringLiteral("._settings"));
        EXPECT_EQ(beside, c.linkStays ? QStringList{"settings"} : QStringList()) << "something left beside the data";
    }
}

// An update sees the data there are, and its refusal leaves them as they were.
TEST_F(FileUpdateTest, AnUpdateChangesWhatIsThereOrLeavesIt)
{
    const QByteArray path = QFile::encodeName(workPath(QStringLiteral("list")));
    QList<std::pair<QByteArray, bool>> seen;
    const auto append = [&](const QByteArray& old, bool exists, QByteArray& next) {
        seen.append({old, exists});
        next = old + "x";
        return 0;
    };
    ASSERT_EQ(FileUpdate::update(path, append), 0);
    ASSERT_EQ(FileUpdate::update(path, append), 0);
    EXPECT_EQ(seen, (QList<std::pair<QByteArray, bool>>{{"", false}, {"x", true}}));
    const ino_t before = inodeAt(path);
    EXPECT_EQ(FileUpdate::update(path, [](const QByteArray&, bool, QByteArray&) { return int(ResultCodes::kFileBusy); }),
              ResultCodes::kFileBusy);
    EXPECT_EQ(Fixtures::readFile(QFile::decodeName(path)), "xx");
    EXPECT_EQ(inodeAt(path), before);
}
