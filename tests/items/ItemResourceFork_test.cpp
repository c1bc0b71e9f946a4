/*
 * Checks resource forks, kept in a "._" sidecar beside their item, from both ends: a Python script
 * builds sidecars from a JSON description for the program to read, and reads back as JSON what the
 * program wrote. Going through a second implementation catches a mistake that the program's own
 * reader and writer would share. Forks come from an item by opening or creating, or read-only by
 * native path, and the last test keeps these two ways apart.
 */
#include "items/FolderItem.h"
#include "items/ItemResourceFork.h"
#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

class ItemResourceForkTest : public TempHomeTest {
protected:
    QString script() const { return Fixtures::sourceDir() + "/tests/platform/support/appledouble.py"; }
    // A failed run is recorded but does not stop the test. Output that is no JSON object gives an
    // empty one, so the caller has to check the size of an array before it indexes into it.
    QJsonObject pythonRead(const QString& path) const
    {
        const Fixtures::ToolResult result = Fixtures::runTool("python3", {script(), "read", path});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return QJsonDocument::fromJson(result.out).object();
    }
};

TEST_F(ItemResourceForkTest, ReadsAndWritesForksOtherToolsRead)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("doc"), "data"));
    // Data travels as base64, since JSON strings hold text and not raw bytes. One resource per
    // type, one negative ID and one empty resource are all to survive the reading.
    const QJsonObject description{{"layout", "rfc1740"}, {"resources", QJsonArray{
        QJsonObject{{"type", "STR "}, {"id", 128}, {"name", "greeting"}, {"data", QString::fromLatin1(QByteArray("hello").toBase64())}},
        QJsonObject{{"type", "icns"}, {"id", -16455}, {"data", QString::fromLatin1(QByteArray(9, '\x07').toBase64())}},
        // Names and codes are Mac Roman: "é" is byte 0x8E, "ƒ" 0xC4.
        QJsonObject{{"type", QString::fromUtf8("ƒTYP")}, {"id", 1}, {"name", QString::fromUtf8("Résumé")}, {"data", ""}},
    }}};
    ASSERT_TRUE(Fixtures::writeFile(workPath("description.json"), QJsonDocument(description).toJson()));
    ASSERT_EQ(Fixtures::runTool("python3", {script(), "write", workPath("description.json"), workPath("._doc")}).exitCode, 0);

    const FolderItem doc = FolderItem::fromPath(workPath("doc"));
    {
        auto fork = doc.OpenResourceFork();
        ASSERT_TRUE(fork);
        EXPECT_TRUE(doc.isResourceForkOpen());
        EXPECT_EQ(fork->TypeCount(), 3);
        EXPECT_EQ(fork->ResourceType(0), "STR ");
        EXPECT_EQ(fork->ResourceType(2), QString::fromUtf8("ƒTYP"));
        // Names are asked for by type and a position from 0 within that type, data by type and ID.
        EXPECT_EQ(fork->ResourceName(QString::fromUtf8("ƒTYP"), 0), QString::fromUtf8("Résumé"));
        EXPECT_EQ(fork->ResourceName("STR ", 0), "greeting");
        EXPECT_EQ(fork->ResourceID("icns", 0), -16455);
        EXPECT_EQ(fork->GetResource("STR ", 128), "hello");
        EXPECT_EQ(fork->GetNamedResource("STR ", "greeting"), "hello");
        EXPECT_EQ(fork->AddResource("second", "STR ", 129, "two"), 0);
        EXPECT_EQ(fork->AddResource("menu", QString::fromUtf8("ƒTYP"), 2, QString::fromUtf8("Café")), 0);
        // "STR " 129 was added two lines up, so the pair of type and ID is taken. The refusal must
        // leave "second" in place, as the script's reading shows below.
        EXPECT_EQ(fork->AddResource("again", "STR ", 129, ""), ResultCodes::kAddResourceFailed);
        EXPECT_EQ(fork->RemoveResource("icns", -16455), 0);
        EXPECT_EQ(fork->Close(), 0);
    }
    EXPECT_FALSE(doc.isResourceForkOpen());
    const QJsonArray resources = pythonRead(workPath("._doc"))["resources"].toArray();
    // Three to start with, two added, one removed. They come grouped by type: "STR " 128 and 129,
    // then the other type's 1 and 2, so the added ones stand at 1 and 3.
    ASSERT_EQ(resources.size(), 4);
    EXPECT_EQ(resources[1].toObject()["id"].toInt(), 129);
    EXPECT_EQ(resources[1].toObject()["name"].toString(), "two");
    EXPECT_EQ(QByteArray::fromBase64(resources[1].toObject()["data"].toString().toLatin1()), "second");
    EXPECT_EQ(resources[3].toObject()["type"].toString(), QString::fromUtf8("ƒTYP"));
    EXPECT_EQ(resources[3].toObject()["name"].toString(), QString::fromUtf8("Café"));
    // A length byte of 4, then one Mac Roman byte per character; in UTF-8 the name would take 5.
    // The literal is split because C, a and f are hex digits and would be read as part of \x04.
    EXPECT_TRUE(Fixtures::readFile(workPath("._doc")).contains("\x04" "Caf\x8E"));
}

TEST_F(ItemResourceForkTest, CreatingStartsAnEmptyForkAndEmptyingRemovesTheSidecar)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("new"), "data"));
    const FolderItem item = FolderItem::fromPath(workPath("new"));
    int error = 0;
    // With no sidecar there is nothing to open, and the error says so; only creating starts a
    // fork.
    EXPECT_FALSE(item.OpenResourceFork(&error));
    EXPECT_EQ(error, ResultCodes::kDamagedFork);
    auto fork = item.CreateResourceFork("TEXT");
    ASSERT_TRUE(fork);
    EXPECT_EQ(fork->AddResource("x", "TEXT", 1, ""), 0);
    EXPECT_EQ(fork->Close(), 0);
    EXPECT_GT(item.ResourceForkLength(), 0);
    ASSERT_EQ(item.setResourceForkBytes({}), 0);
    EXPECT_EQ(item.ResourceForkLength(), 0);
    EXPECT_FALSE(QFile::exists(workPath("._new")));
    EXPECT_FALSE(FolderItem::fromPath(workPath("missing")).CreateResourceFork("TEXT"));
}

// A worker reads a fork while the window's jobs may write it: its read neither counts as an
// open fork (a job would answer busy) nor changes anything.
TEST_F(ItemResourceForkTest, AForkReadOnlyIsNoOpenForkAndRefusesChanges)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("doc"), "data"));
    const QJsonObject description{{"layout", "rfc1740"}, {"resources", QJsonArray{
        QJsonObject{{"type", "STR "}, {"id", 128}, {"name", "greeting"}, {"data", QString::fromLatin1(QByteArray("hello").toBase64())}},
    }}};
    ASSERT_TRUE(Fixtures::writeFile(workPath("description.json"), QJsonDocument(description).toJson()));
    ASSERT_EQ(Fixtures::runTool("python3", {script(), "write", workPath("description.json"), workPath("._doc")}).exitCode, 0);
    const QByteArray before = Fixtures::readFile(workPath("._doc"));

    const FolderItem doc = FolderItem::fromPath(workPath("doc"));
    // Starts at a value that is not success, so the 0 below must come from the read.
    int code = -1;
    auto fork = ItemResourceFork::read(doc.nativePath(), &code);
    ASSERT_TRUE(fork);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(doc.isResourceForkOpen());
    EXPECT_EQ(fork->GetResource("STR ", 128), "hello");
    EXPECT_EQ(fork->AddResource("second", "STR ", 129, "two"), ResultCodes::kWrongPermission);
    EXPECT_EQ(fork->RemoveResource("STR ", 128), ResultCodes::kWrongPermission);
    // A job's fork opened meanwhile is open until it closes, whatever the reader does.
    {
        auto written = doc.OpenResourceFork();
        ASSERT_TRUE(written);
        // Letting go of the reader while the job's fork is open must not count as closing that
        // one.
        fork.reset();
        EXPECT_TRUE(doc.isResourceForkOpen());
    }
    // Leaving the scope is enough to end the open state, without a call to Close.
    EXPECT_FALSE(doc.isResourceForkOpen());
    EXPECT_EQ(Fixtures::readFile(workPath("._doc")), before);
}
