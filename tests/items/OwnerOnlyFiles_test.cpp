/*
 * Exercises the two calls that keep files private to their owner: makeFolder(), which makes or
 * tightens a folder, and checkFile(), which judges a script and the folders above it. Real modes
 * are set with chmod in a temporary home and read back with lstat. The results are 0, general
 * codes from ResultCodes, or kNotOwnerOnly when something on the way is too open.
 */
#include "items/OwnerOnlyFiles.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <sys/stat.h>

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

int modeOf(const QByteArray& path)
{
    // lstat looks at a link itself and not at its target. The mask 07777 keeps the set-id and
    // sticky bits, so a stray one fails a comparison with 0700; -1 can equal no mode.
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

}

class OwnerOnlyFilesTest : public TempHomeTest {};

TEST_F(OwnerOnlyFilesTest, MakeFolderClosesAnOpenFolderAndRefusesAFile)
{
    const QByteArray made = native(workPath(QStringLiteral("made")));
    EXPECT_EQ(OwnerOnlyFiles::makeFolder(made), 0);
    EXPECT_EQ(modeOf(made), 0700);
    // An existing folder is not taken as it is: opened up to 0777, the second call has to bring it
    // back to 0700.
    ASSERT_EQ(::chmod(made.constData(), 0777), 0);
    EXPECT_EQ(OwnerOnlyFiles::makeFolder(made), 0);
    EXPECT_EQ(modeOf(made), 0700);
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("plain")), "x"));
    EXPECT_EQ(OwnerOnlyFiles::makeFolder(native(workPath(QStringLiteral("plain")))), ResultCodes::kNotAFile);
    EXPECT_EQ(OwnerOnlyFiles::makeFolder("relative"), ResultCodes::kParamErr);
}

TEST_F(OwnerOnlyFilesTest, CheckGoesUpToTheTopFolderAndNoFurther)
{
    // work/open (world-writable) / closed / script
    const QByteArray open = native(workPath(QStringLiteral("open")));
    const QByteArray closed = native(workPath(QStringLiteral("open/closed")));
    const QByteArray script = native(workPath(QStringLiteral("open/closed/script")));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("open/closed/script")), "#!/bin/sh\n"));
    ASSERT_EQ(::chmod(script.constData(), 0700), 0);
    ASSERT_EQ(::chmod(closed.constData(), 0700), 0);
    ASSERT_EQ(::chmod(open.constData(), 0777), 0);
    // Only the open folder has mode 0777, so the result tells whether the walk reached it. With
    // closed as top it stops below and gives 0. With work as top it passes through open. The
    // folder "elsewhere" is not above the script, so it does not stop the walk, which meets open
    // on its way to the root.
    const struct {
        const char* name;
        QByteArray top;
        int expected;
    } cases[] = {
        {"top is the script's folder", closed, 0},
        {"top above the open folder", native(m_home->work()), OwnerOnlyFiles::kNotOwnerOnly},
        {"top not above the script: up to the root", native(workPath(QStringLiteral("elsewhere"))),
         OwnerOnlyFiles::kNotOwnerOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OwnerOnlyFiles::checkFile(script, c.top), c.expected);
    }
    EXPECT_EQ(OwnerOnlyFiles::checkFile(native(workPath(QStringLiteral("open/closed/none"))), closed),
              ResultCodes::kFileNotFound);
    // The folder closed has mode 0700 itself, so it is refused for its kind and not for its mode.
    EXPECT_EQ(OwnerOnlyFiles::checkFile(closed, open), OwnerOnlyFiles::kNotOwnerOnly);   // a folder is no script
}
