#include "metadata/MetaData.h"

#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "metadata/support/WriteRefusal.h"
#include "desktop/AlertPresenter.h"
#include "items/ItemResourceFork.h"
#include "items/MacMetadata.h"
#include "items/TempFile.h"
#include "items/TemporaryFileJournal.h"
#include "platform/support/AttributeWitness.h"
#include "platform/support/JpegWitness.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class MetaDataIptcWriteTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 126;
    }
    void TearDown() override
    {
        TempFile::setJournal({});
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 0;
        TempHomeTest::TearDown();
    }

    FolderItem image(const QString& name, const char* format)
    {
        QImage picture(40, 24, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 6, y * 10, 128));
        const QString path = workPath(name);
        EXPECT_TRUE(picture.save(path, format));
        return FolderItem::fromPath(path);
    }
};

// The record goes into the JPEG's own data, where exiftool reads it; the pixels stay and no
// resource fork is made. An empty record and URL take the blocks out again.
TEST_F(MetaDataIptcWriteTest, AJpegGetsTheRecordInItsOwnData)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")) || !Fixtures::hasTool(QStringLiteral("djpeg")))
        GTEST_SKIP() << "exiftool or djpeg is not installed";
    const FolderItem item = image(QStringLiteral("harbour.jpg"), "JPEG");
    const QByteArray pixels = JpegWitness::pixels(item.path());
    ASSERT_FALSE(pixels.isEmpty());
    const QByteArray record = IptcValues::record({{25, "boat"}, {25, "sea"}, {105, "Harbour"}, {120, "Café au lait"}});

    ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/harbour"), 0);
    QJsonObject read = IptcWitness::exiftoolRead(item.path());
    EXPECT_EQ(read["Headline"].toString(), "Harbour");
    EXPECT_EQ(read["Caption-Abstract"].toString(), QString::fromUtf8("Café au lait"));
    EXPECT_EQ(read["Keywords"].toArray(), (QJsonArray{"boat", "sea"}));
    EXPECT_EQ(read["URL"].toString(), "http://example.org/harbour");
    EXPECT_EQ(JpegWitness::pixels(item.path()), pixels);
    EXPECT_EQ(item.withoutSnapshot().ResourceForkLength(), 0);

    // An odd-length record, then nothing at all.
    ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, IptcValues::record({{105, "Odd"}}), QByteArray()), 0);
    read = IptcWitness::exiftoolRead(item.path());
    EXPECT_EQ(read["Headline"].toString(), "Odd");
    EXPECT_FALSE(read.contains("URL"));
    ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, QByteArray(), QByteArray()), 0);
    read = IptcWitness::exiftoolRead(item.path());
    EXPECT_FALSE(read.contains("Headline"));
    EXPECT_EQ(JpegWitness::pixels(item.path()), pixels);
}

// Files whose data this writer cannot take say so and stay as they were.
TEST_F(MetaDataIptcWriteTest, DataItCannotWriteIsAFailureAndTheFileStays)
{
    const QByteArray record = IptcValues::record({{105, "Headline"}});
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        int result;
    } cases[] = {
        {"a .jpg that is no JPEG", "fake.jpg", "GIF89a not a jpeg", -999231},
        {"a JPEG cut short", "cut.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), ResultCodes::kDamagedFork},
        {"a TIFF cut after its header", "scan.tif", QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8), ResultCodes::kDamagedFork},
        {"Photoshop cut short", "layers.psd", "8BPS", ResultCodes::kDamagedFork},
        {"no kind with data for IPTC", "notes.txt", "text", -7785458},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fixtures::writeFile(workPath(c.file), c.bytes));
        const FolderItem item = FolderItem::fromPath(workPath(c.file));
        EXPECT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "u"), c.result);
        EXPECT_EQ(Fixtures::readFile(workPath(c.file)), c.bytes);
    }
    EXPECT_EQ(MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(workPath("gone.jpg")), record, {}),
              ResultCodes::kFileNotFound);
}

// Other files keep the record in their resource fork, under the three resources, with their
// data, type and creator as they were.
TEST_F(MetaDataIptcWriteTest, OtherFilesGetTheRecordInTheirResourceFork)
{
    const FolderItem item = image(QStringLiteral("scan.png"), "PNG");
    ASSERT_EQ(item.setMacType(QStringLiteral("PNGf")), 0);
    ASSERT_EQ(item.setMacCreator(QStringLiteral("prvw")), 0);
    const QString sha = Fixtures::sha256Of(item.path());
    const QByteArray record = IptcValues::record({{105, "Scan"}});

    for (const QByteArray& url : {QByteArray("http://example.org"), QByteArray()}) {
        SCOPED_TRACE(url.constData());
        ASSERT_EQ(MetaData::XwriteIPTCandURLResources(item.withoutSnapshot(), record, url), 0);
        const FolderItem now = item.withoutSnapshot();
        EXPECT_EQ(Fixtures::sha256Of(item.path()), sha);
        EXPECT_EQ(now.MacType(), "PNGf");
        EXPECT_EQ(now.MacCreator(), "prvw");
        const std::unique_ptr<ItemResourceFork> fork = now.OpenResourceFork();
        ASSERT_TRUE(fork);
        EXPECT_EQ(fork->GetResource(QStringLiteral("ANPA"), 10000), record);
        EXPECT_EQ(fork->GetResource(QStringLiteral("8BIM"), 1028), record);
        EXPECT_TRUE(fork->hasResource(QStringLiteral("8BIM"), 1035));
        EXPECT_EQ(fork->GetResource(QStringLiteral("8BIM"), 1035), url);
    }
}

// A folder that takes no new file: neither writer can put its file beside the old one, and the
// old one stays whole.
TEST_F(MetaDataIptcWriteTest, AFolderThatRefusesNewFilesIsAFailure)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("locked"))));
    const FolderItem jpeg = image(QStringLiteral("locked/photo.jpg"), "JPEG");
    const FolderItem png = image(QStringLiteral("locked/scan.png"), "PNG");
    const QByteArray jpegBytes = Fixtures::readFile(jpeg.path());
    int jpegResult = 0;
    int pngResult = 0;
    {
        const WriteRefusal refusal(workPath(QStringLiteral("locked")));
        jpegResult = MetaData::ZwriteIPTCDataSub(jpeg, IptcValues::record({{105, "H"}}), {});
        pngResult = MetaData::XwriteIPTCandURLResources(png, IptcValues::record({{105, "H"}}), {});
    }
    EXPECT_NE(jpegResult, 0);
    EXPECT_NE(pngResult, 0);
    EXPECT_EQ(Fixtures::readFile(jpeg.path()), jpegBytes);
    EXPECT_EQ(png.withoutSnapshot().ResourceForkLength(), 0);
}

// A resource fork that does not read is reported by both resource writers and left as it was:
// a new fork in its place would lose whatever else it held.
TEST_F(MetaDataIptcWriteTest, ADamagedResourceForkIsNeverReplaced)
{
    const FolderItem item = image(QStringLiteral("damaged.png"), "PNG");
    ASSERT_EQ(MetaData::XwriteIPTCandURLResources(item, IptcValues::record({{105, "Old"}}), {}), 0);
    const QString sidecar = workPath(QStringLiteral("._damaged.png"));
    QByteArray bytes = Fixtures::readFile(sidecar);
    ASSERT_GT(bytes.size(), 50);
    // Entry 2 (the fork): its data offset and map offset point far past its end.
    qsizetype forkAt = -1;
    const int count = (quint8(bytes[24]) << 8) | quint8(bytes[25]);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 26 + 12 * i;
        if (bytes.mid(entry, 4) == QByteArray("\0\0\0\x02", 4))
            forkAt = (quint8(bytes[entry + 4]) << 24) | (quint8(bytes[entry + 5]) << 16) | (quint8(bytes[entry + 6]) << 8)
                     | quint8(bytes[entry + 7]);
    }
    ASSERT_GT(forkAt, 0);
    bytes.replace(forkAt, 8, QByteArray(8, '\xFF'));
    ASSERT_TRUE(Fixtures::writeFile(sidecar, bytes));

    EXPECT_NE(MetaData::XwriteIPTCandURLResources(item, IptcValues::record({{105, "New"}}), {}), 0);
    EXPECT_EQ(Fixtures::readFile(sidecar), bytes);
    // The info list's edit and save of the shown item: the fork does not read, so both are
    // refused, each with an alert.
    RecordingAlertPresenter alerts;
    ItemMetadata shown;
    const QString savedImageTypes = Types::Eimagetypes;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    ASSERT_EQ(MetaData::MgetIPTC(item.withoutSnapshot(), shown), ResultCodes::kDamagedFork);
    QString headline = QStringLiteral("New");
    EXPECT_EQ(MetaData::ZwriteIPTC(shown, item.withoutSnapshot(), 105, headline), -1);
    EXPECT_NE(MetaData::ZwriteIPTCdata(shown, item.withoutSnapshot()), 0);
    Types::Eimagetypes = savedImageTypes;
    EXPECT_EQ(alerts.alerts.size(), 2);
    EXPECT_EQ(Fixtures::readFile(sidecar), bytes);
}

// An IPTC edit rewrites the JPEG's data, and the file keeps everything else it had: mode, the
// desktop's tags, rating and comment, its access list (getfattr and getfacl read them the same)
// and the creation date shown. An item that is a symbolic link stays a link, and the photo it
// leads to is edited where it lies.
TEST_F(MetaDataIptcWriteTest, AnEditKeepsTheFilesAttributesAndLinks)
{
    QString why;
    if (!AttributeWitness::available(workPath(QString()), why))
        GTEST_SKIP() << qPrintable(why);
    if (!Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "exiftool is not installed";
    const QByteArray record = IptcValues::record({{105, "Harbour"}});
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "through a link" : "the file itself");
        const QString name = linked ? QStringLiteral("linked.jpg") : QStringLiteral("tagged.jpg");
        const FolderItem photo = image(name, "JPEG");
        ASSERT_EQ(::chmod(photo.nativePath().constData(), 0640), 0);
        ASSERT_TRUE(AttributeWitness::tag(photo.path()));
        const QByteArray attributes = AttributeWitness::attributes(photo.path());
        ASSERT_FALSE(attributes.isEmpty());
        struct stat tagged {};
        ASSERT_EQ(::stat(photo.nativePath().constData(), &tagged), 0);   // the access list sets the group bits
        const std::optional<Date> created = photo.CreationDate();
        ASSERT_TRUE(created.has_value());
        struct statx birth {};
        ASSERT_EQ(::statx(AT_FDCWD, photo.nativePath().constData(), 0, STATX_BTIME, &birth), 0);
        const QString link = workPath(QStringLiteral("link to ") + name);
        if (linked) {
            ASSERT_EQ(::symlink(name.toUtf8().constData(), QFile::encodeName(link).constData()), 0);
        }
        const FolderItem item = linked ? FolderItem::fromPath(link) : photo;

        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, QByteArray()), 0);

        EXPECT_EQ(IptcWitness::exiftoolRead(photo.path())["Headline"].toString(), "Harbour");
        EXPECT_EQ(AttributeWitness::attributes(photo.path()), attributes);
        struct stat status {};
        ASSERT_EQ(::stat(photo.nativePath().constData(), &status), 0);
        EXPECT_EQ(status.st_mode, tagged.st_mode);
        EXPECT_EQ(photo.CreationDate()->TotalSeconds(), created->TotalSeconds());
        if (birth.stx_mask & STATX_BTIME) {
            MacMetadata metadata;
            ASSERT_EQ(photo.readMetadata(metadata), 0);
            EXPECT_EQ(qint64(metadata.creationDate()), qint64(birth.stx_btime.tv_sec) + Date::kMacEpochOffset);
        }
        if (linked) {
            ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &status), 0);
            EXPECT_TRUE(S_ISLNK(status.st_mode));
            EXPECT_EQ(QFile::symLinkTarget(link), photo.path());
        }
    }
}

// An IPTC edit killed at each of its writes leaves the photo old or new, with its own
// metadata (the creation date shown), and the next start's sweep removes every temporary file.
TEST_F(MetaDataIptcWriteTest, AKilledEditLeavesThePhotoWholeAndNoTemporaryFile)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "exiftool is not installed";
    const QByteArray journal = QFile::encodeName(workPath(QStringLiteral("support/journal")));
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("support"))));
    TempFile::setJournal(journal);
    const struct Stage {
        const char* name;
        uint32_t event;
        const char* entry;       // what the event names: a prefix, or the whole name
        int occurrence;
    } stages[] = {
        {"the new data's temporary file named", IN_CREATE, ".pendrimory-", 1},
        {"the sidecar's temporary file named", IN_CREATE, ".pendrimory-", 2},
        {"the sidecar in place", IN_MOVED_TO, "._photo.jpg", 1},
        {"the new data in place", IN_MOVED_TO, "photo.jpg", 1},
    };
    const QString folder = workPath(QStringLiteral("photos"));
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        bool killed = false;
        // The kill may land after the edit's last step: the stage is tried again then.
        for (int attempt = 0; attempt < 5 && !killed; ++attempt) {
            QDir(folder).removeRecursively();
            ASSERT_TRUE(Fixtures::makeFolder(folder));
            const FolderItem item = image(QStringLiteral("photos/photo.jpg"), "JPEG");
            const QString old = Fixtures::sha256Of(item.path());
            const std::optional<Date> created = item.CreationDate();
            const int watch = ::inotify_init1(IN_CLOEXEC);
            ASSERT_GE(watch, 0);
            ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(folder).constData(), stage.event), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0)
                ::_exit(MetaData::ZwriteIPTCDataSub(item, IptcValues::record({{105, "Harbour"}}), {}) == 0 ? 0 : 1);
            // Blocks until the moment comes: no sleeping, no polling.
            int seen = 0;
            while (seen < stage.occurrence) {
                pollfd ready = {watch, POLLIN, 0};
                ASSERT_EQ(::poll(&ready, 1, 60000), 1) << "the moment never came";
                alignas(inotify_event) char buffer[4096];
                const ssize_t n = ::read(watch, buffer, sizeof buffer);
                ASSERT_GT(n, 0);
                for (ssize_t at = 0; at < n;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                    const QByteArray entry = event->len > 0 ? QByteArray(event->name) : QByteArray();
                    if (stage.event == IN_CREATE ? entry.startsWith(stage.entry) : entry == stage.entry)
                        ++seen;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
            ::kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ::close(watch);
            killed = WIFSIGNALED(status);

            TemporaryFileJournal(journal).sweep();
            const QString now = Fixtures::sha256Of(item.path());
            if (now != old) {
                EXPECT_EQ(IptcWitness::exiftoolRead(item.path())["Headline"].toString(), "Harbour");
            }
            EXPECT_EQ(item.CreationDate()->TotalSeconds(), created->TotalSeconds());
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".pendrimory-*")}, QDir::Files | QDir::Hidden),
                      QStringList());
            EXPECT_TRUE(TemporaryFileJournal(journal).entries().isEmpty());
        }
        EXPECT_TRUE(killed) << "finished before the kill every time";
    }
}
