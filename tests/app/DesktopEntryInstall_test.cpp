#include "support/Fixtures.h"
#include "support/Serving.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using DesktopEntryInstallTest = TempHomeTest;

// The entry's value of key, "" when it has none.
QString entryValue(const QByteArray& entry, const QByteArray& key)
{
    for (const QByteArray& line : entry.split('\n')) {
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1));
    }
    return {};
}

}

// The install gives the desktop the program's icon in the hicolor theme, at the size it is
// drawn, and a desktop entry for the application menu, under the prefix it installs to:
// desktop-file-validate accepts the entry, and GLib, which most desktops start menu entries
// through, starts the installed program by its path, also under a prefix whose folders hold
// blanks, quotes and a dollar sign.
TEST_F(DesktopEntryInstallTest, TheInstallGivesTheDesktopTheIconAndAnEntryForTheMenu)
{
    for (const char* tool : {"cmake", "desktop-file-validate"}) {
        if (!Fixtures::hasTool(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is not installed";
    }
    const QString prefix = workPath(QStringLiteral("my $HOME \"quoted\" it's"));
    const auto installed = Fixtures::runTool(
        QStringLiteral("cmake"),
        {"--install", Fixtures::binaryDir(), "--component", "desktop", "--prefix", prefix});
    ASSERT_EQ(installed.exitCode, 0) << installed.err.constData();

    // The icon the file managers' actions name, with its mask as transparency.
    const QByteArray action = Fixtures::readFile(Fixtures::sourceDir()
                                                 + QStringLiteral("/assets/Libs/File manager actions/pendrimory-select.desktop"));
    const QString iconName = entryValue(action, "Icon");
    ASSERT_FALSE(iconName.isEmpty());
    const QImage icon(prefix + QStringLiteral("/share/icons/hicolor/64x64/apps/") + iconName + QStringLiteral(".png"));
    ASSERT_FALSE(icon.isNull()) << "no icon in the theme";
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "the corner is not clear";
    EXPECT_EQ(qAlpha(icon.pixel(32, 32)), 255);

    const QString entryPath = prefix + QStringLiteral("/share/applications/pendrimory.desktop");
    const QByteArray entry = Fixtures::readFile(entryPath);
    ASSERT_FALSE(entry.isEmpty()) << "no desktop entry";
    const auto validated = Fixtures::runTool(QStringLiteral("desktop-file-validate"), {entryPath});
    EXPECT_EQ(validated.exitCode, 0);
    EXPECT_EQ(validated.out + validated.err, QByteArray());
    EXPECT_EQ(entryValue(entry, "Type"), QStringLiteral("Application"));
    EXPECT_EQ(entryValue(entry, "Icon"), iconName);

    if (!Fixtures::hasTool(QStringLiteral("gio")))
        return;
    // A stand-in for the installed program records how it was started.
    const QString record = workPath(QStringLiteral("started.txt"));
    const QString program = prefix + QStringLiteral("/bin/pendrimory");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
    ASSERT_TRUE(Fixtures::writeFile(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$RECORD.part\"\nmv \"$RECORD.part\" \"$RECORD\"\n"));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString document = workPath(QStringLiteral("Holiday 2024/IMG 0001.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(document, "x"));
    Serving::ProcessSetup setup;
    setup.environment.insert(QStringLiteral("RECORD"), record);
    setup.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    const auto launched = Serving::runProcess(QStringLiteral("gio"), {"launch", entryPath, document}, setup);
    ASSERT_EQ(launched.exitCode, 0) << launched.err.constData();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 20000));
    EXPECT_EQ(QString::fromUtf8(Fixtures::readFile(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{program, document}));
}
