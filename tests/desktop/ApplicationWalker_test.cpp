#include "desktop/ApplicationWalker.h"
#include "desktop/FakeApplicationSearch.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace {

QByteArray launcher(const char* name, const char* extra = "")
{
    return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=run %F\n" + extra;
}

const QByteArray kElf("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16);

class ApplicationWalkerTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Launcher entries: by file name, by their Name, in a vendor folder, through a link to
        // a file; entries that are no application.
        file("share/applications/gimp.desktop", launcher("GNU Image Manipulation Program"));
        file("share/applications/vendor/org.example.Editor.desktop", launcher("Text Editor"));
        file("elsewhere/real.desktop", launcher("Linked Viewer"));
        link("../../elsewhere/real.desktop", "share/applications/viewer.desktop");
        file("share/applications/gimp-site.desktop", "[Desktop Entry]\nType=Link\nName=Gimp Site\nURL=x\n");
        file("share/applications/gimp-old.desktop", launcher("Gimp Old", "Hidden=true\n"));
        // Programs: a script, an ELF image, a bundle; a script without the execute right and
        // an executable file that is no program (as every file of a FAT card is).
        file("opt/tool/bin/gimp-console", "#!/bin/sh\nexit 0\n", 0755);
        file("opt/tool/lib/gimp-helper", kElf, 0755);
        file("opt/tool/bin/gimp-data", "#!/bin/sh\n", 0644);
        file("opt/tool/bin/gimp-notes.txt", "notes", 0755);
        file("opt/GIMP.app/Contents/Info.plist", "<plist/>");
        file("opt/.cache/gimp-hidden", "#!/bin/sh\n", 0755);
        // Links never followed into folders: a loop back up, a link to itself, one to a folder.
        link("..", "opt/tool/up");
        link("self", "opt/self");
        link("../elsewhere", "opt/gimp-folder-link");
        // AppImages in the home folder, two folders down at most; other programs there are not.
        file("home/Downloads/Gimp-2.10.AppImage", kElf, 0755);
        file("home/Downloads/gimp-build.sh", "#!/bin/sh\n", 0755);
        file("home/a/b/c/Gimp-deep.AppImage", kElf, 0755);

        const QByteArray root = QFile::encodeName(m_home->work());
        m_volume.mountPoint = "/";
        m_volume.places = {
            {root + "/share/applications", ApplicationSearch::LauncherEntries, 3},
            {root + "/opt", ApplicationSearch::Everything, 4},
            {root + "/home", ApplicationSearch::AppImagesOnly, 2},
        };
    }

    void file(const char* relative, const QByteArray& bytes, int mode = 0644)
    {
        const QString path = workPath(QString::fromLatin1(relative));
        ASSERT_TRUE(Fixtures::writeFile(path, bytes));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    }

    void link(const char* target, const char* relative)
    {
        ASSERT_EQ(::symlink(target, QFile::encodeName(workPath(QString::fromLatin1(relative))).constData()), 0);
    }

    // The paths found, below the scratch folder, sorted.
    QStringList search(ApplicationSearch& service, const ApplicationSearch::Volume& volume, const QString& text,
                       int* result = nullptr)
    {
        QStringList found;
        const std::atomic<bool> stop{false};
        const int code = service.searchVolume(volume, text, stop, [&](const QByteArray& path) {
            found << QFile::decodeName(path).mid(m_home->work().size());
        });
        if (result)
            *result = code;
        std::sort(found.begin(), found.end());
        return found;
    }

    ApplicationSearch::Volume m_volume;
};

TEST_F(ApplicationWalkerTest, FindsApplicationsByPartOfTheirNameInAnyCase)
{
    ApplicationWalker walker({m_volume});
    const struct {
        const char* name;
        QString text;
        QStringList expected;
    } cases[] = {
        {"file names, every kind",
         QStringLiteral("gimp"),
         {QStringLiteral("/home/Downloads/Gimp-2.10.AppImage"), QStringLiteral("/opt/GIMP.app"),
          QStringLiteral("/opt/tool/bin/gimp-console"), QStringLiteral("/opt/tool/lib/gimp-helper"),
          QStringLiteral("/share/applications/gimp.desktop")}},
        {"a launcher's Name, other case", QStringLiteral("IMAGE manip"), {QStringLiteral("/share/applications/gimp.desktop")}},
        {"a launcher in a vendor folder", QStringLiteral("text editor"),
         {QStringLiteral("/share/applications/vendor/org.example.Editor.desktop")}},
        {"a launcher reached through a link to a file", QStringLiteral("viewer"),
         {QStringLiteral("/share/applications/viewer.desktop")}},
        {"nothing of that name", QStringLiteral("inkscape"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int result = 1;
        EXPECT_EQ(search(walker, m_volume, c.text, &result), c.expected);
        EXPECT_EQ(result, 0);
    }
    // An empty text lists every application once: the loop and the links add nothing.
    EXPECT_EQ(search(walker, m_volume, QString()).size(), 7);
}

TEST_F(ApplicationWalkerTest, AWholeVolumeIsWalkedForEveryKind)
{
    ApplicationSearch::Volume whole;
    whole.mountPoint = QFile::encodeName(workPath(QStringLiteral("opt")));
    whole.whole = true;
    ApplicationWalker walker({whole});
    EXPECT_EQ(walker.volumes().size(), 1);
    EXPECT_EQ(search(walker, whole, QStringLiteral("gimp")),
              (QStringList{QStringLiteral("/opt/GIMP.app"), QStringLiteral("/opt/tool/bin/gimp-console"),
                           QStringLiteral("/opt/tool/lib/gimp-helper")}));
}

TEST_F(ApplicationWalkerTest, AFolderItMayNotReadIsPassedOver)
{
    file("opt/locked/gimp-secret", "#!/bin/sh\n", 0755);
    const QByteArray locked = QFile::encodeName(workPath(QStringLiteral("opt/locked")));
    ASSERT_EQ(::chmod(locked.constData(), 0), 0);
    if (::access(locked.constData(), R_OK) == 0) {
        ::chmod(locked.constData(), 0755);
        GTEST_SKIP() << "the user reads every folder (root)";
    }
    ApplicationWalker walker({m_volume});
    int result = 1;
    const QStringList found = search(walker, m_volume, QStringLiteral("gimp"), &result);
    ::chmod(locked.constData(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(found.contains(QStringLiteral("/opt/locked/gimp-secret")));
    EXPECT_TRUE(found.contains(QStringLiteral("/opt/tool/bin/gimp-console")));
}

// The real walker and the fake both stop at once: nothing more is found after the stop.
TEST_F(ApplicationWalkerTest, StopsAtOnceWhenAsked)
{
    ApplicationWalker walker({m_volume});
    FakeApplicationSearch fake;
    fake.mountPoints = {"/"};
    const QByteArray root = QFile::encodeName(m_home->work());
    fake.applications.insert("/", {root + "/opt/a-gimp", root + "/opt/b-gimp", root + "/opt/c-gimp"});
    const ApplicationSearch::Volume fakeVolume = fake.volumes().value(0);
    const struct {
        const char* name;
        ApplicationSearch* service;
        ApplicationSearch::Volume volume;
    } cases[] = {{"walker", &walker, m_volume}, {"fake", &fake, fakeVolume}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> stop{true};
        int found = 0;
        EXPECT_EQ(c.service->searchVolume(c.volume, QString(), stop, [&](const QByteArray&) { ++found; }),
                  ApplicationSearch::kStopped);
        EXPECT_EQ(found, 0);
        // Asked while it finds: the find that asked is the last.
        stop = false;
        EXPECT_EQ(c.service->searchVolume(c.volume, QStringLiteral("gimp"), stop, [&](const QByteArray&) {
            ++found;
            stop = true;
        }),
                  ApplicationSearch::kStopped);
        EXPECT_EQ(found, 1);
    }
}

TEST_F(ApplicationWalkerTest, PlacesBelongToTheVolumeTheyLieOn)
{
    const QByteArray root = QFile::encodeName(QFileInfo(m_home->work()).canonicalFilePath());
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("vol/apps"))));
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("apps"))));
    link("apps", "apps-again");
    const QList<ApplicationSearch::Place> places = {
        {root + "/apps", ApplicationSearch::LauncherEntries, 3},
        {root + "/apps-again", ApplicationSearch::Programs, 3},   // the same folder: once
        {root + "/vol/apps", ApplicationSearch::Programs, 4},
        {root + "/missing", ApplicationSearch::Programs, 4},
    };
    const QList<ApplicationSearch::Volume> volumes =
        ApplicationWalker::plan({"/", root + "/vol", "/media/user/stick"}, places);
    ASSERT_EQ(volumes.size(), 3);
    EXPECT_EQ(volumes[0].mountPoint, "/");
    ASSERT_EQ(volumes[0].places.size(), 1);
    EXPECT_EQ(volumes[0].places[0].root, root + "/apps");
    ASSERT_EQ(volumes[1].places.size(), 1);
    EXPECT_EQ(volumes[1].places[0].root, root + "/vol/apps");
    EXPECT_FALSE(volumes[1].whole);
    EXPECT_TRUE(volumes[2].whole);

    const struct {
        const char* mountPoint;
        bool user;
    } mounts[] = {{"/media/user/stick", true}, {"/run/media/user/disk", true}, {"/mnt", true},
                  {"/mntdata", false}, {"/home", false}, {"/", false}};
    for (const auto& m : mounts) {
        SCOPED_TRACE(m.mountPoint);
        EXPECT_EQ(ApplicationWalker::isUserMount(m.mountPoint), m.user);
    }
}

TEST_F(ApplicationWalkerTest, TheSystemPlacesFollowTheXdgFolders)
{
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", "/first/share:relative/ignored:/second/share/");
    const QList<ApplicationSearch::Place> places = ApplicationWalker::systemPlaces();
    qputenv("XDG_DATA_DIRS", saved);
    QList<QByteArray> roots;
    for (const ApplicationSearch::Place& place : places)
        roots << place.root;
    const QByteArray home = QFile::encodeName(m_home->home());
    EXPECT_EQ(roots, (QList<QByteArray>{QFile::encodeName(m_home->dataHome()) + "/applications",
                                        "/first/share/applications", "/second/share/applications", "/opt",
                                        home + "/Applications", home}));
}

}
