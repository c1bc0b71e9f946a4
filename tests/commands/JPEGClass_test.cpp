#include "commands/JPEGClass.h"

#include "formats/ResultCodes.h"
#include "metadata/support/RacedItemWrite.h"
#include "platform/Date.h"
#include "items/ItemResourceFork.h"
#include "multimedia/JpegLosslessTransform.h"
#include "items/MacMetadata.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/JpegWitness.h"
#include "platform/support/AppleDoubleWitness.h"
#include "platform/support/StageKill.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Resource {
    QByteArray type;
    int id;
    QByteArray data;
};

class JPEGClassTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        for (const char* tool : {"cjpeg", "djpeg", "jpegtran", "sha256sum"}) {
            if (!Fixtures::hasTool(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is missing";
        }
    }

    FolderItem jpeg(const QString& name, int width = 100, int height = 60)
    {
        EXPECT_TRUE(JpegWitness::makeJpeg(workPath(name), width, height));
        return FolderItem::fromPath(workPath(name));
    }

    // jpegtran's picture for the item as it is now, with the job's default settings.
    QByteArray expectedPixels(const FolderItem& item, const QStringList& arguments)
    {
        const QString out = workPath(QStringLiteral("expected-") + item.Name());
        QStringList all = {QStringLiteral("-copy"), QStringLiteral("all")};
        all << arguments;
        EXPECT_TRUE(JpegWitness::jpegtran(all, item.path(), out));
        const QByteArray pixels = JpegWitness::pixels(out);
        QFile::remove(out);
        return pixels;
    }

    QStringList temporaryFiles() const
    {
        return QDir(workPath(QString())).entryList({QStringLiteral("JPEGTEMP-*"), QStringLiteral("._JPEGTEMP-*")},
                                                  QDir::Files | QDir::Hidden | QDir::System);
    }

    static void fillFork(const FolderItem& item, const QList<Resource>& resources)
    {
        int error = 0;
        auto fork = item.CreateResourceFork(QStringLiteral("any"), &error);
        ASSERT_TRUE(fork) << error;
        for (const Resource& r : resources)
            ASSERT_EQ(fork->AddResource(r.data, QString::fromLatin1(r.type), r.id, QString()), 0);
        ASSERT_EQ(fork->Close(), 0);
    }

    static QList<Resource> forkOf(const FolderItem& item)
    {
        QList<Resource> found;
        auto fork = item.OpenResourceFork();
        if (!fork)
            return found;
        for (int t = 0; t < fork->TypeCount(); ++t) {
            const QString type = fork->ResourceType(t);
            for (int r = 0; r < fork->ResourceCount(type); ++r) {
                const int id = fork->ResourceID(type, r);
                found << Resource{type.toLatin1(), id, fork->GetResource(type, id)};
            }
        }
        fork->Close();
        return found;
    }

    static JPEGClass job()
    {
        JPEGClass j;
        j.copyoption = 2;
        j.trim = true;
        return j;
    }
};

QString describe(const QList<Resource>& resources)
{
    QStringList lines;
    for (const Resource& r : resources)
        lines << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(r.type), QString::number(r.id), QString::fromLatin1(r.data));
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

}

// Which items are transformed: a JPEG by extension or by Mac type; anything else, a missing
// item and damaged data leave the item as it was and no temporary file.
TEST_F(JPEGClassTest, ResultsByItem)
{
    const FolderItem typedOther = jpeg(QStringLiteral("typed other.jpg"));
    ASSERT_EQ(typedOther.setMacType(QStringLiteral("TEXT")), 0);
    const FolderItem typedJpeg = jpeg(QStringLiteral("no extension"));
    ASSERT_EQ(typedJpeg.setMacType(QStringLiteral("JPEG")), 0);
    const FolderItem notJpeg = jpeg(QStringLiteral("picture.txt"));
    const FolderItem damaged = jpeg(QStringLiteral("damaged.jpeg"));
    const QByteArray whole = Fixtures::readFile(damaged.path());
    ASSERT_TRUE(Fixtures::writeFile(damaged.path(), whole.left(whole.size() / 2)));
    const FolderItem missing = FolderItem::fromPath(workPath(QStringLiteral("missing.jpg")));

    const struct {
        const char* name;
        FolderItem item;
        int result;
        int lastError;
        bool message;
    } cases[] = {
        {"extension .jpg, another type", typedOther, 0, 0, false},
        {"type JPEG, no extension", typedJpeg, 0, 0, false},
        {"neither", notJpeg, JPEGClass::kNotJpeg, 0, false},
        {"damaged data", damaged, JpegLosslessTransform::kNotTransformed, JpegLosslessTransform::kNotTransformed, true},
        {"missing", missing, ResultCodes::kFileNotFound, ResultCodes::kFileNotFound, false},
        {"nil", FolderItem(), ResultCodes::kFileNotFound, ResultCodes::kFileNotFound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = c.item.isNil() ? QString() : Fixtures::sha256Of(c.item.path());
        const QByteArray expected = c.result == 0 ? expectedPixels(c.item, {QStringLiteral("-rotate"), QStringLiteral("90"),
                                                                           QStringLiteral("-trim")})
                                                  : QByteArray();
        JPEGClass j = job();
        EXPECT_EQ(j.JPEGTransform(c.item, 90, false, false, false, false, false), c.result);
        EXPECT_EQ(j.LastError, c.lastError);
        EXPECT_EQ(!j.LastErrorMessage.isEmpty(), c.message);
        if (c.result == 0) {
            EXPECT_TRUE(JpegWitness::pixels(c.item.path()) == expected) << "not turned as jpegtran turns it";
        } else if (!c.item.isNil() && c.item.Exists()) {
            EXPECT_EQ(Fixtures::sha256Of(c.item.path()), before);
        }
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
    EXPECT_EQ(TemporaryFileJournal(JPEGClass::journalPath()).entries().size(), 0);
}

// An alias keeps being the same alias: the image it leads to, through any number of aliases
// and in another folder, is turned where it lies. An alias that leads nowhere changes nothing.
TEST_F(JPEGClassTest, AnAliasTurnsTheImageItLeadsTo)
{
    ASSERT_TRUE(QDir().mkpath(workPath(QStringLiteral("pictures"))));
    const FolderItem target = jpeg(QStringLiteral("pictures/target.jpg"), 64, 48);
    const QByteArray expected = expectedPixels(target, {QStringLiteral("-rotate"), QStringLiteral("90"),
                                                        QStringLiteral("-trim")});
    const QByteArray before = JpegWitness::pixels(target.path());
    const struct {
        const char* name;
        QString link;
        QString leadsTo;   // as the link holds it
        int result;
    } cases[] = {
        {"relative, into another folder", QStringLiteral("near.jpg"), QStringLiteral("pictures/target.jpg"), 0},
        {"an alias of an alias", QStringLiteral("far.jpg"), QStringLiteral("near.jpg"), 0},
        {"leads nowhere", QStringLiteral("broken.jpg"), QStringLiteral("pictures/gone.jpg"), ResultCodes::kFileNotFound},
    };
    for (const auto& c : cases)
        ASSERT_EQ(::symlink(QFile::encodeName(c.leadsTo).constData(), QFile::encodeName(workPath(c.link)).constData()), 0);
    int turns = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JPEGClass j = job();
        EXPECT_EQ(j.JPEGTransform(FolderItem::fromPath(workPath(c.link)), c.result == 0 ? 90 : 270, false, false,
                                  false, false, false),
                  c.result);
        EXPECT_EQ(QFileInfo(workPath(c.link)).symLinkTarget(), QFileInfo(workPath(c.leadsTo)).absoluteFilePath());
        EXPECT_TRUE(QFileInfo(workPath(c.link)).isSymLink());
        if (c.result == 0 && turns++ == 0) {
            EXPECT_TRUE(JpegWitness::pixels(target.path()) == expected) << "not turned as jpegtran turns it";
        }
    }
    // Four turns of 90 degrees bring back the picture: each turn reached the target.
    JPEGClass j = job();
    ASSERT_EQ(j.JPEGTransform(target, 180, false, false, false, false, false), 0);
    EXPECT_TRUE(JpegWitness::pixels(target.path()) == before) << "a turn went astray";
    EXPECT_EQ(temporaryFiles(), QStringList());
    EXPECT_TRUE(QDir(workPath(QStringLiteral("pictures"))).entryList({QStringLiteral("JPEGTEMP-*")}, QDir::Files).isEmpty());
}

// The arguments as the job passes them: other rotations turn nothing, transverse wins over
// transpose and the horizontal mirror over the vertical one.
TEST_F(JPEGClassTest, ArgumentsChooseTheTransformation)
{
    const struct {
        const char* name;
        int rotation;
        bool mirrorH, mirrorV, transpose, transverse, grey;
        QStringList jpegtran;
    } cases[] = {
        {"rotate 180", 180, false, false, false, false, false, {"-rotate", "180"}},
        {"rotate 270", 270, false, false, false, false, false, {"-rotate", "270"}},
        {"rotation 45 turns nothing", 45, false, false, false, false, false, {}},
        {"rotation 0 turns nothing", 0, false, false, false, false, false, {}},
        {"both mirrors: horizontal", 0, true, true, false, false, false, {"-flip", "horizontal"}},
        {"vertical mirror", 0, false, true, false, false, false, {"-flip", "vertical"}},
        {"transpose and transverse: transverse", 0, false, false, true, true, false, {"-transverse"}},
        {"transpose", 0, false, false, true, false, false, {"-transpose"}},
        {"greyscale", 0, false, false, false, false, true, {"-grayscale"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = jpeg(QStringLiteral("args%1.jpg").arg(n++), 64, 48);
        QStringList arguments = c.jpegtran;
        arguments << QStringLiteral("-trim");
        const QByteArray expected = expectedPixels(item, arguments);
        JPEGClass j = job();
        ASSERT_EQ(j.JPEGTransform(item, c.rotation, c.mirrorH, c.mirrorV, c.transpose, c.transverse, c.grey), 0);
        EXPECT_TRUE(JpegWitness::pixels(item.path()) == expected) << "not transformed as jpegtran does";
    }
}

// The old resource fork comes along but for the stored previews, the custom icon and Photoshop's
// thumbnails; the IPTC record ends as both 'ANPA' 10000 and '8BIM' 1028. The item keeps its
// Finder metadata, loses its custom-icon flag, and its previews go even when nothing else was
// in the fork to carry.
TEST_F(JPEGClassTest, ResourceForkIsCarriedWithoutPreviewsIconAndThumbnails)
{
    const QList<Resource> stale = {{"VTRY", 0, "preview"}, {"pnot", 0, "pnot"}, {"icns", -16455, "icon"},
                                   {"ICN#", -16455, "old icon"}, {"8BIM", 1036, "thumbnail"}, {"8BIM", 1033, "old thumbnail"}};
    const struct {
        const char* name;
        QList<Resource> fork;
        QString expected;
    } cases[] = {
        {"IPTC in 'ANPA'", {{"ANPA", 10000, "iptc"}, {"8BIM", 1028, "older iptc"}, {"8BIM", 1035, "url"}, {"TEXT", 128, "text"}},
         "8BIM 1028 iptc\n8BIM 1035 url\nANPA 10000 iptc\nTEXT 128 text"},
        {"IPTC only in '8BIM' 1028", {{"8BIM", 1028, "iptc"}}, "8BIM 1028 iptc\nANPA 10000 iptc"},
        {"empty 'ANPA'", {{"ANPA", 10000, ""}, {"8BIM", 1028, "iptc"}}, "8BIM 1028 iptc\nANPA 10000 iptc"},
        {"URL without IPTC", {{"8BIM", 1035, "url"}}, "8BIM 1035 url"},
        {"nothing else", {}, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = jpeg(QStringLiteral("fork%1.jpg").arg(n++), 32, 32);
        fillFork(item, c.fork + stale);
        ASSERT_EQ(item.setMacType(QStringLiteral("JPEG")), 0);
        ASSERT_EQ(item.setMacCreator(QStringLiteral("8BIM")), 0);
        ASSERT_EQ(item.setComment(QStringLiteral("a comment")), 0);
        ASSERT_EQ(item.setFinderFlags(item.finderFlags() | MacMetadata::kCustomIconFlag), 0);
        JPEGClass j = job();
        ASSERT_EQ(j.JPEGTransform(item, 90, false, false, false, false, false), 0);
        EXPECT_EQ(describe(forkOf(item)), c.expected);
        EXPECT_EQ(item.MacType(), QStringLiteral("JPEG"));
        EXPECT_EQ(item.MacCreator(), QStringLiteral("8BIM"));
        EXPECT_EQ(item.comment(), QStringLiteral("a comment"));
        EXPECT_EQ(item.finderFlags() & MacMetadata::kCustomIconFlag, 0);
        EXPECT_EQ(temporaryFiles(), QStringList());
    }
    // No fork: none appears.
    const FolderItem bare = jpeg(QStringLiteral("bare.jpg"), 32, 32);
    JPEGClass j = job();
    ASSERT_EQ(j.JPEGTransform(bare, 180, false, false, false, false, false), 0);
    EXPECT_EQ(bare.ResourceForkLength(), 0);
}

// The temporary name is taken exclusively: a file of that name is somebody else's, stays, and
// the item is not changed. A refused exchange (a locked item) takes the new file away again.
TEST_F(JPEGClassTest, FailuresLeaveTheItemAndNoTemporaryFile)
{
    const FolderItem item = jpeg(QStringLiteral("photo.jpg"));
    const QString before = Fixtures::sha256Of(item.path());
    const qint64 now = static_cast<qint64>(std::trunc(Date().TotalSeconds()));
    QStringList others;
    for (qint64 s = now; s < now + 3; ++s) {
        others << QStringLiteral("JPEGTEMP-%1").arg(s);
        ASSERT_TRUE(Fixtures::writeFile(workPath(others.last()), "somebody else's"));
    }
    JPEGClass taken = job();
    EXPECT_EQ(taken.JPEGTransform(item, 90, false, false, false, false, false), ResultCodes::kDuplicateName);
    EXPECT_EQ(Fixtures::sha256Of(item.path()), before);
    EXPECT_EQ(temporaryFiles(), others);
    for (const QString& other : others) {
        EXPECT_EQ(Fixtures::readFile(workPath(other)), QByteArray("somebody else's"));
        QFile::remove(workPath(other));
    }

    ASSERT_EQ(item.setLocked(true), 0);
    JPEGClass locked = job();
    EXPECT_EQ(locked.JPEGTransform(item, 90, false, false, false, false, false), ResultCodes::kFileLocked);
    EXPECT_EQ(Fixtures::sha256Of(item.path()), before);
    EXPECT_EQ(temporaryFiles(), QStringList());
    EXPECT_TRUE(TemporaryFileJournal(JPEGClass::journalPath()).entries().isEmpty());
    ASSERT_EQ(item.setLocked(false), 0);
}

// A transformation killed outright leaves the item whole, either old or new, and whatever it
// left under the temporary name is gone after the next start's sweep. Killed while the
// picture is being transformed (its file just opened), the item is the old one.
TEST_F(JPEGClassTest, KillLeavesTheItemWholeAndTheNextStartRemovesTheRest)
{
    const FolderItem reference = jpeg(QStringLiteral("reference.jpg"), 3000, 2000);
    const QString original = Fixtures::sha256Of(reference.path());
    JPEGClass j = job();
    ASSERT_EQ(j.JPEGTransform(reference, 90, false, false, false, false, false), 0);
    const QString turned = Fixtures::sha256Of(reference.path());

    const struct {
        const char* name;
        uint32_t event;       // the moment of the kill
        bool mustBeOld;
    } cases[] = {
        {"killed while transforming", IN_OPEN, true},
        {"killed once the temporary file is named", IN_CREATE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = jpeg(QStringLiteral("big.jpg"), 3000, 2000);
        ASSERT_EQ(Fixtures::sha256Of(item.path()), original);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        const QByteArray watched = c.event == IN_CREATE ? QFile::encodeName(workPath(QString())) : item.nativePath();
        ASSERT_GE(::inotify_add_watch(watch, watched.constData(), c.event), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JPEGClass k = job();
            ::_exit(k.JPEGTransform(item, 90, false, false, false, false, false) == 0 ? 0 : 1);
        }
        // Blocks until the moment comes: no sleeping, no polling.
        bool seen = false;
        while (!seen) {
            pollfd ready = {watch, POLLIN, 0};
            ASSERT_EQ(::poll(&ready, 1, 60000), 1) << "the moment never came";
            alignas(inotify_event) char buffer[4096];
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            ASSERT_GT(n, 0);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (c.event != IN_CREATE || (event->len > 0 && QByteArray(event->name).startsWith("JPEGTEMP-")))
                    seen = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(watch);
        EXPECT_TRUE(WIFSIGNALED(status)) << "finished before the kill";

        const QString after = Fixtures::sha256Of(item.path());
        if (c.mustBeOld) {
            EXPECT_EQ(after, original);
        } else {
            EXPECT_TRUE(after == original || after == turned);
        }
        if (!c.mustBeOld) {
            EXPECT_FALSE(temporaryFiles().isEmpty()) << "nothing left for the sweep";
        }
        JPEGClass::sweepTemporaryFiles();
        EXPECT_EQ(temporaryFiles(), QStringList());
        EXPECT_TRUE(JpegWitness::pixels(item.path()).size() > 0);
        QFile::remove(item.path());
    }
}

// A turn killed just before any one of its changes to the file system ends, after the next
// start's sweep, with the photo old or new, its own comment and label in its sidecar (python
// reads them), and nothing else in its folder. Without a resource fork the photo's only sidecar
// used to move to the temporary name, with one the two sidecars traded places: either way the
// sweep took the photo's own with the temporary file.
TEST_F(JPEGClassTest, AKillAtAnyStageLeavesThePhotoWithItsOwnSidecar)
{
    if (!Fixtures::hasTool(QStringLiteral("python3")))
        GTEST_SKIP() << "python3 is missing";
    constexpr std::uint16_t kLabel = 0x000A;
    const FolderItem reference = jpeg(QStringLiteral("reference.jpg"), 64, 48);
    const QString original = Fixtures::sha256Of(reference.path());
    JPEGClass once = job();
    ASSERT_EQ(once.JPEGTransform(reference, 90, false, false, false, false, false), 0);
    const QString turned = Fixtures::sha256Of(reference.path());
    ASSERT_NE(turned, original);

    const struct {
        const char* name;
        QList<Resource> fork;
    } cases[] = {
        {"comment and label", {}},
        {"with a resource fork too", {{"ANPA", 10000, "iptc"}, {"TEXT", 128, "text"}}},
    };
    const QString witnesses = workPath(QStringLiteral("sidecars read"));
    ASSERT_TRUE(QDir().mkpath(witnesses));
    QStringList keptSidecars;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("turn %1").arg(++n);
        const QString photoPath = workPath(folder + QStringLiteral("/photo.jpg"));
        const FolderItem photo = FolderItem::fromPath(photoPath);
        const auto prepare = [&] {
            QDir(workPath(folder)).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(workPath(folder)));
            jpeg(folder + QStringLiteral("/photo.jpg"), 64, 48);
            if (!c.fork.isEmpty())
                fillFork(photo, c.fork);
            ASSERT_EQ(photo.setComment(QStringLiteral("its own comment")), 0);
            ASSERT_EQ(photo.setFinderFlags(photo.finderFlags() | kLabel), 0);
        };
        const auto turn = [&] {
            JPEGClass k = job();
            k.JPEGTransform(photo, 90, false, false, false, false, false);
        };
        prepare();
        ASSERT_EQ(Fixtures::sha256Of(photoPath), original);
        const int stages = StageKill::countStages(turn);
        ASSERT_GT(stages, 0) << "the turn could not be traced";
        ASSERT_EQ(Fixtures::sha256Of(photoPath), turned) << "the turn did not work";
        for (int stage = 1; stage <= stages; ++stage) {
            SCOPED_TRACE(stage);
            prepare();
            ASSERT_TRUE(StageKill::killAt(stage, turn));
            JPEGClass::sweepTemporaryFiles();

            const QString after = Fixtures::sha256Of(photoPath);
            EXPECT_TRUE(after == original || after == turned) << "neither the old photo nor the new one";
            // Read by python3 once the stages are done, all in one run.
            const QString kept = witnesses + QStringLiteral("/%1 %2").arg(n).arg(stage);
            EXPECT_TRUE(QFile::copy(workPath(folder + QStringLiteral("/._photo.jpg")), kept)) << "the photo's sidecar is gone";
            keptSidecars << kept;
            // TempFile's own temporaries (".pendrimory-*") are not in the journal yet.
            QStringList found = QDir(workPath(folder)).entryList(
                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
            found.removeIf([](const QString& name) { return name.startsWith(QStringLiteral(".pendrimory-")); });
            EXPECT_EQ(found, QStringList({QStringLiteral("._photo.jpg"), QStringLiteral("photo.jpg")}));
            EXPECT_TRUE(TemporaryFileJournal(JPEGClass::journalPath()).entries().isEmpty());
        }
    }
    const QList<QJsonObject> read = AppleDoubleWitness::read(keptSidecars);
    ASSERT_EQ(read.size(), keptSidecars.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(keptSidecars[i].toStdString());
        EXPECT_EQ(read[i].value(QStringLiteral("comment")).toString(), QStringLiteral("its own comment"));
        EXPECT_EQ(read[i].value(QStringLiteral("flags")).toInt() & MacMetadata::kLabelMask, kLabel);
    }
}

// The photo read is the photo replaced: another file put at its name, or a write to it, while
// the old one is being turned is neither turned nor thrown away, and the turn answers as the
// other writers do when the file changed under them.
TEST_F(JPEGClassTest, AFileChangedWhileTurningIsLeftAlone)
{
    const struct {
        const char* name;
        bool renamedOver;   // else appended to in place
    } cases[] = {
        {"another file renamed over its name", true},
        {"written to since it was read", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = jpeg(QStringLiteral("changing%1.jpg").arg(++n), 3000, 2000);
        const QString other = workPath(QStringLiteral("other%1.jpg").arg(n));
        ASSERT_TRUE(JpegWitness::makeJpeg(other, 40, 30));
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, item.nativePath().constData(), IN_ACCESS), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            JPEGClass k = job();
            ::_exit(-k.JPEGTransform(item, 90, false, false, false, false, false) & 0xFF);
        }
        // The first read of the photo is the turn at work, past its look at the file: held
        // there while the photo changes.
        pollfd ready = {watch, POLLIN, 0};
        ASSERT_EQ(::poll(&ready, 1, 60000), 1) << "the photo was never read";
        ::kill(child, SIGSTOP);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the turn ended before the photo changed";
        ::close(watch);
        if (c.renamedOver) {
            ASSERT_EQ(::rename(QFile::encodeName(other).constData(), item.nativePath().constData()), 0);
        } else {
            QFile file(item.path());
            ASSERT_TRUE(file.open(QIODevice::Append));
            ASSERT_EQ(file.write("appended"), 8);
        }
        const QString changed = Fixtures::sha256Of(item.path());
        ::kill(child, SIGCONT);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(-WEXITSTATUS(status), ResultCodes::kFileBusy);
        EXPECT_EQ(Fixtures::sha256Of(item.path()), changed);
        EXPECT_EQ(temporaryFiles(), QStringList());
        EXPECT_TRUE(TemporaryFileJournal(JPEGClass::journalPath()).entries().isEmpty());
    }
}

// Another program's append to the photo while the turn is on its way to its exchange is kept:
// held at each of its changes before the exchange, the turn is refused as busy.
TEST_F(JPEGClassTest, AnAppendMadeWhileTheTurnIsUnderWayIsKept)
{
    const QString folder = workPath(QStringLiteral("photos"));
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    ASSERT_TRUE(JpegWitness::makeJpeg(workPath(QStringLiteral("source.jpg")), 64, 48));
    const QString path = folder + QStringLiteral("/photo.jpg");
    RacedItemWrite::expectTheAppendKeptBeforeTheRename(
        folder, QStringLiteral("photo.jpg"), Fixtures::readFile(workPath(QStringLiteral("source.jpg"))),
        JPEGClass::journalPath(),
        [&] {
            JPEGClass k = job();
            return k.JPEGTransform(FolderItem::fromPath(path), 90, false, false, false, false, false);
        },
        ResultCodes::kFileBusy);
}
