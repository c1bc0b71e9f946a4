/*
 * Runs a template job over image files whose IPTC record is damaged and checks that they stay byte
 * for byte the same while an intact file still gets the template. The damaged() helper makes a
 * valid file, has exiftool add a record and then falsifies one length in it; runTemplate() starts
 * the job on the set chosen by useItems. Hashes, recorded alerts and exiftool's reading of the
 * last file give the result.
 */
#include "commands/TembryBatchClass.h"

#include "commands/support/FileCommandFixture.h"
#include "commands/support/RecordedAlerts.h"
#include "commands/support/ScopedValue.h"
#include "foundation/Types.h"
#include "metadata/MetaData.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"

#include <QImage>

#include <gtest/gtest.h>

class BatchIptcDamagedTest : public FileCommandTest {
protected:
    IptcSettings m_iptc;
    ScopedValue<QString> m_imageTypes{Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage)};

    // The job is selected by its caption in pcom, and the record goes in directly, with no stored
    // template needed. Returns what BatchExe answers, 0 meaning no failure.
    int runTemplate(const QByteArray& record)
    {
        TembryBatchClass job;
        job.pcom << QStringLiteral("Set IPTC from Template");
        job.iptcstring = record;
        job.properties = QString(20, QLatin1Char('3'));   // every field added to the item's own
        return job.BatchExe();
    }
    // The file with exiftool's record, whose first dataset python3 then makes claim more bytes
    // than the record holds (or, with cutBlock, whose 0x0404 block claims more than its place).
    FolderItem damaged(const QString& name, const QStringList& make, bool cutBlock)
    {
        const QString path = workPath(name);
        // The first word of make is the program, the others its arguments; the path is added last,
        // where the tool expects its output file.
        EXPECT_EQ(Fixtures::runTool(make.first(), make.mid(1) << path).exitCode, 0);
        EXPECT_EQ(Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-IPTC:Headline=Kept", "-IPTC:Keywords=own",
                                                 path})
                      .exitCode,
                  0);
        const QByteArray record = Fixtures::runTool("exiftool", {"-b", "-IPTC", path}).out;
        EXPECT_FALSE(record.isEmpty());
        // The record's own bytes serve to find it in the file. A dataset's length is two bytes at
        // offset 3, high byte first: in a 30-byte record, a first length of 4 becomes 34 and runs
        // past the end. The assert stands before the write, so a failed search leaves the file
        // alone and shows in the exit code.
        const Fixtures::ToolResult r = Fixtures::runTool(
            "python3", {"-c",
                        "import sys,struct\n"
                        "p=sys.argv[1];b=bytearray(open(p,'rb').read());rec=bytes.fromhex(sys.argv[2])\n"
                        "if sys.argv[3]=='block':\n"
                        "    i=b.find(b'8BIM\\x04\\x04');s=struct.unpack_from('>I',b,i+8)[0]\n"
                        "    struct.pack_into('>I',b,i+8,s+4096)\n"
                        "else:\n"
                        "    i=b.find(rec);n=struct.unpack_from('>H',rec,3)[0]\n"
                        "    struct.pack_into('>H',b,i+3,n+len(rec))\n"
                        "assert i>0\n"
                        "open(p,'wb').write(b)\n",
                        path, QString::fromLatin1(record.toHex()), cutBlock ? "block" : "length"});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        return FolderItem::fromPath(path);
    }
};

// A template job over files whose record does not read: each is reported, none is written,
// and the good file after them still takes the template.
TEST_F(BatchIptcDamagedTest, ATemplateJobLeavesDamagedFilesAsTheyWere)
{
    if (!Fixtures::hasTool("exiftool") || !Fixtures::hasTool("python3") || !Fixtures::hasTool("convert"))
        GTEST_SKIP() << "exiftool, python3 or ImageMagick is not installed";
    const QStringList jpegMaker{"convert", "-size", "16x8", "xc:#884422"};
    const FolderItem length = damaged("length.jpg", jpegMaker, false);
    const FolderItem block = damaged("block.jpg", jpegMaker, true);
    const FolderItem tiff = damaged("scan.tif", {"convert", "-size", "16x8", "xc:#224488"}, false);
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(workPath("good.jpg"), "JPEG"));
    const FolderItem good = FolderItem::fromPath(workPath("good.jpg"));
    QStringList shas;
    // Hashed after the damage and before the job, in the order of the set, so that index i means
    // the same file in shas and alerts.
    for (const FolderItem& item : {length, block, tiff})
        shas << Fixtures::sha256Of(item.path());
    useItems({length, block, tiff, good}, true);
    // One answer for each report expected; the job has to go on after all three to reach good.jpg.
    m_alerts.answers = {1, 1, 1};

    // The job must report failure although its last file succeeds.
    EXPECT_NE(runTemplate(IptcValues::record({{105, "From the template"}, {25, "template"}})), 0);

    const QStringList alerts = RecordedAlerts::withButtons(m_alerts);
    // Must be an ASSERT, since the loop below indexes alerts up to 2.
    ASSERT_EQ(alerts.size(), 3) << alerts.join('\n').toStdString();
    int i = 0;
    for (const FolderItem& item : {length, block, tiff}) {
        SCOPED_TRACE(item.path().toStdString());
        EXPECT_TRUE(alerts[i].startsWith("The IPTC data couldn't be saved to the item '" + item.Name() + "'"))
            << alerts[i].toStdString();
        EXPECT_EQ(Fixtures::sha256Of(item.path()), shas[i]);
        ++i;
    }
    EXPECT_EQ(IptcWitness::exiftoolRead(good.path())["Headline"].toString(), "From the template");
}
