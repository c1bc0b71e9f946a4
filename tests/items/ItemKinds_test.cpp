#include "items/ItemKinds.h"
#include "items/FolderItem.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QMimeDatabase>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kPng = QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\0\0\0\0", 29) + QByteArray(64, '\0');
const QByteArray kPdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
const QByteArray kGzip = QByteArray("\x1f\x8b\x08\0", 4) + QByteArray(60, '\0');
const QByteArray kHtml = "<!DOCTYPE html><html></html>\n";
const QByteArray kText = QByteArray("plain words\n").repeated(20);

class ItemKindsTest : public TempHomeTest {};

// QTemporaryDir cannot remove a name that is not UTF-8: a test takes its files away itself.
struct RemovedAtEnd {
    QList<QByteArray> paths;
    ~RemovedAtEnd()
    {
        for (const QByteArray& path : paths)
            ::unlink(path.constData());
    }
};

bool writeItem(const FolderItem& item, const QByteArray& bytes)
{
    const std::unique_ptr<BinaryStream> file = item.CreateBinaryFile(QString());
    return file && file->Write(bytes) == 0 && file->Close() == 0;
}

}

// Icons and list kinds must not change with the faster look: every answer is the database's own.
TEST_F(ItemKindsTest, ContentTypeIsTheDatabasesAnswerForEveryKindOfItem)
{
    const QString folder = workPath("kinds");
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    const struct {
        const char* name;
        const char* expected;       // nullptr: whatever the database says
        std::function<bool(const QString& path)> make;
    } cases[] = {
        {"png", "image/png", [](const QString& p) { return Fixtures::writeFile(p, kPng); }},
        {"pdf", "application/pdf", [](const QString& p) { return Fixtures::writeFile(p, kPdf); }},
        {"text", "text/plain", [](const QString& p) { return Fixtures::writeFile(p, kText); }},
        {"empty", "application/x-zerosize", [](const QString& p) { return Fixtures::writeFile(p, {}); }},
        {"named.txt", "text/plain", [](const QString& p) { return Fixtures::writeFile(p, kPng); }},   // the name decides
        {"folder", "inode/directory", [](const QString& p) { return Fixtures::makeFolder(p); }},
        {"fifo", "inode/fifo", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"link to png", "image/png", [&](const QString& p) {
             return Fixtures::writeFile(folder + "/target", kPng) && QFile::link(folder + "/target", p);
         }},
        {"dangling link", nullptr, [&](const QString& p) { return QFile::link(folder + "/nowhere", p); }},
        {"unreadable", nullptr, [](const QString& p) {
             return Fixtures::writeFile(p, kPdf) && ::chmod(QFile::encodeName(p).constData(), 0) == 0;
         }},
        {"big text", "text/plain", [](const QString& p) { return Fixtures::writeFile(p, QByteArray(100000, 'a')); }},
        {"program", nullptr, [](const QString& p) {
             return Fixtures::writeFile(p, "#!/bin/sh\nexit 0\n") && ::chmod(QFile::encodeName(p).constData(), 0755) == 0;
         }},
        {"script without x", nullptr, [](const QString& p) { return Fixtures::writeFile(p, "#!/bin/sh\nexit 0\n"); }},
        {"link to program", nullptr, [&](const QString& p) { return QFile::link(folder + "/program", p); }},
    };
    const QMimeDatabase database;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(c.make(path));
        const QString answer = ItemKinds::contentTypeOf(path).name();
        EXPECT_EQ(answer, database.mimeTypeForFile(path).name());
        if (c.expected) {
            EXPECT_EQ(answer, QLatin1String(c.expected));
        }
        // A display's snapshot answers as the disk does, a link for what it points to.
        const FolderItem item = FolderItem::fromPath(path);
        EXPECT_EQ(ItemKinds::contentTypeOf(item.withSnapshot()).name(), answer);
        EXPECT_EQ(ItemKinds::flagsOf(item.withSnapshot()), ItemKinds::flagsOf(item));
        const bool program = QByteArray(c.name).endsWith("program");
        EXPECT_EQ(ItemKinds::flagsOf(item.withSnapshot()) == ItemKinds::kIsApplication, program);
    }
}

// A reader that read a file's first bytes hands them on: they give the answer the file gives,
// and the file is not read again (what it holds afterwards does not count). Items are reached
// by their bytes, so a name that is not UTF-8 is judged by its content too.
TEST_F(ItemKindsTest, TheFirstBytesACallerReadGiveTheFilesAnswer)
{
    const QByteArray folder = QFile::encodeName(workPath("heads")) + '/';
    ASSERT_TRUE(Fixtures::makeFolder(workPath("heads")));
    const struct {
        const char* name;
        QByteArray nativeName;
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"png, a name that says nothing", "picture", kPng, "image/png"},
        {"pdf", "paper", kPdf, "application/pdf"},
        {"text", "notes", kText, "text/plain"},
        {"empty", "nothing", {}, "application/x-zerosize"},
        {"the name decides", "named.txt", kPng, "text/plain"},
        {"longer than what is looked at", "long", kHtml + QByteArray(3 * ItemKinds::kSniffedBytes, ' '), "text/html"},
        {"a name that is not UTF-8", "caf\xe9", kPng, "image/png"},
        {"not UTF-8, the name decides", "caf\xe9.pdf", kText, "application/pdf"},
    };
    RemovedAtEnd removed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = FolderItem::fromNativePath(folder + c.nativeName);
        removed.paths << item.nativePath();
        ASSERT_TRUE(writeItem(item, c.bytes));
        const QByteArray head = c.bytes.left(ItemKinds::kSniffedBytes);
        EXPECT_EQ(ItemKinds::contentTypeOf(item).name(), QLatin1String(c.expected));
        EXPECT_EQ(ItemKinds::contentTypeOf(item, head).name(), QLatin1String(c.expected));
        if (QFile::encodeName(item.path()) == item.nativePath()) {
            EXPECT_EQ(ItemKinds::contentTypeOf(item.path(), head).name(), QLatin1String(c.expected));
        }
        ASSERT_TRUE(writeItem(item, kGzip));
        EXPECT_EQ(ItemKinds::contentTypeOf(item, head).name(), QLatin1String(c.expected));
    }
    // What is no plain file answers by its inode type, whatever bytes come with it.
    ASSERT_TRUE(Fixtures::makeFolder(workPath("heads/folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(workPath("heads/fifo")).constData(), 0600), 0);
    EXPECT_EQ(ItemKinds::contentTypeOf(FolderItem::fromPath(workPath("heads/folder")), kPdf).name(),
              QStringLiteral("inode/directory"));
    EXPECT_EQ(ItemKinds::contentTypeOf(FolderItem::fromPath(workPath("heads/fifo")), kPdf).name(),
              QStringLiteral("inode/fifo"));
}

// /proc files report a size of 0 and still have content.
TEST_F(ItemKindsTest, FileWithoutReportedSizeIsReadForItsContent)
{
    const QString path = QStringLiteral("/proc/self/mounts");
    EXPECT_EQ(ItemKinds::contentTypeOf(path).name(), QMimeDatabase().mimeTypeForFile(path).name());
    EXPECT_EQ(ItemKinds::contentTypeOf(path).name(), QStringLiteral("text/plain"));
}

// An outside witness: file(1) reads the same bytes the same way.
TEST_F(ItemKindsTest, ContentTypesAgreeWithFile)
{
    if (!Fixtures::hasTool("file"))
        GTEST_SKIP() << "file is not installed";
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"p", kPng}, {"d", kPdf}, {"g", kGzip}, {"h", kHtml}, {"t", kText}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(QLatin1String(c.name));
        ASSERT_TRUE(Fixtures::writeFile(path, c.bytes));
        const Fixtures::ToolResult witness = Fixtures::runTool("file", {"-b", "--mime-type", path});
        ASSERT_EQ(witness.exitCode, 0);
        EXPECT_EQ(ItemKinds::contentTypeOf(path).name(), QString::fromUtf8(witness.out.trimmed()));
    }
}

// The set-up at the start of main leaves the environment the programs we start inherit as it
// found it: unset stays unset, and a user's own setting stays.
TEST(ItemKindsSetUp, TheEnvironmentIsLeftAsItWas)
{
    for (const char* given : {static_cast<const char*>(nullptr), "1"}) {
        if (given)
            qputenv("QT_ENABLE_REGEXP_JIT", given);
        else
            qunsetenv("QT_ENABLE_REGEXP_JIT");
        ItemKinds::setUpProcess();
        EXPECT_EQ(qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"), given != nullptr);
        if (given) {
            EXPECT_EQ(qgetenv("QT_ENABLE_REGEXP_JIT"), QByteArray(given));
        }
    }
    qunsetenv("QT_ENABLE_REGEXP_JIT");
}
