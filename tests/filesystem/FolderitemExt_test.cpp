/*
 * Checks how items and colon-separated paths turn into each other, and the small helpers that find
 * children, read text and recognise PDF files. The tests build real files below a scratch folder,
 * ask the extension functions about them and compare the answer with a path that hfsOf spells out
 * independently. The expected form is the volume name first, then every name followed by a colon,
 * files included. The beep hook is shared by the whole process, so the test that sets it also
 * clears it.
 */
#include "filesystem/FolderitemExt.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

class FolderitemExtTest : public TempHomeTest {
protected:
    // The HFS path of a folder below the scratch folder, built from its names.
    QString hfsOf(const QString& relative) const
    {
        QString path = FolderItem::startupVolumeName() + ':';
        // Skipping empty parts drops the piece before the leading slash and the one after a
        // trailing slash; either would add a stray colon. "/tmp/w/Dir" becomes the volume name,
        // then ":tmp:w:Dir:".
        for (const QString& part : workPath(relative).split('/', Qt::SkipEmptyParts))
            path += part + ':';
        return path;
    }
};

TEST_F(FolderitemExtTest, LongPathsAreWalkedNameByName)
{
    // A folder chain whose HFS path reaches exactly 254 and 255 characters with the file name.
    const QString base = hfsOf("");
    QString relative;
    // Each round adds 41 characters, so the folder path normally ends between 200 and 240 and
    // leaves room for a legal file name. With a base of 60 it takes four folders to reach 224, and
    // the three names get 30, 31 and 76 characters.
    while (base.size() + relative.size() < 200)
        relative += QString(40, 'd') + '/';
    ASSERT_TRUE(Fixtures::makeFolder(workPath(relative)));
    const QString folderPath = hfsOf(relative);
    for (const qsizetype length : {254, 255, 300}) {
        SCOPED_TRACE(length);
        const QString name = QString(length - folderPath.size(), 'f');
        ASSERT_TRUE(Fixtures::writeFile(workPath(relative + name), "x"));
        const QString path = folderPath + name;
        ASSERT_EQ(path.size(), length);
        const FolderItem item = FolderitemExt::MGetTrueFolderitem(path);
        EXPECT_EQ(item.path(), workPath(relative + name));
        EXPECT_EQ(FolderitemExt::MGetTrueFolderitem(path + ':').path(), item.path());
        EXPECT_EQ(FolderitemExt::MGetFolderitem(path).path(), item.path());
        // The two misses differ: an unknown last name still gives an item, one that does not
        // exist, while an unknown folder on the way gives nil.
        EXPECT_FALSE(FolderitemExt::MGetTrueFolderitem(folderPath + QString(length - folderPath.size(), 'x')).Exists());
        EXPECT_TRUE(FolderitemExt::MGetTrueFolderitem(folderPath + "missing:" + name).isNil());
    }
    EXPECT_EQ(FolderitemExt::MGetTrueFolderitem("").path(), QCoreApplication::applicationDirPath());
}

TEST_F(FolderitemExtTest, HfsPathsEndEveryNameWithAColon)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("Dir/Letter"), "x"));
    ASSERT_TRUE(Fixtures::writeFile(workPath("Dir/a:b ☃"), "x"));
    const FolderItem letter = FolderItem::fromPath(workPath("Dir/Letter"));
    EXPECT_EQ(FolderitemExt::MabsoluteDisppath(letter), hfsOf("Dir/Letter"));
    EXPECT_EQ(FolderitemExt::MabsoluteDisppath(FolderItem::Volume(0)), FolderItem::startupVolumeName() + ':');
    EXPECT_EQ(FolderitemExt::MabsoluteDisppath(FolderItem()), "");
    const FolderItem odd = FolderItem::fromPath(workPath("Dir/a:b ☃"));
    // A colon separates names in an HFS path, so one inside a file name is written as a slash. The
    // lookup below has to turn it back to find the same file.
    EXPECT_EQ(FolderitemExt::MabsolutepathUTF8(odd), hfsOf("Dir") + QString::fromUtf8("a/b ☃:"));
    EXPECT_EQ(FolderitemExt::MGetTrueFolderitem(FolderitemExt::MabsoluteDisppath(odd)), odd);
    // Through Mac Roman: accents stay, what it cannot write becomes "?".
    EXPECT_EQ(FolderitemExt::Mabsolutepath(odd), hfsOf("Dir") + QString::fromUtf8("a/b ?:"));
    ASSERT_TRUE(Fixtures::writeFile(workPath(QString::fromUtf8("Dir/Café Ü")), "x"));
    EXPECT_EQ(FolderitemExt::Mabsolutepath(FolderItem::fromPath(workPath(QString::fromUtf8("Dir/Café Ü")))),
              hfsOf("Dir") + QString::fromUtf8("Café Ü:"));
}

TEST_F(FolderitemExtTest, ChildrenAndContent)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("Dir/text.txt"), "Grüße"));
    ASSERT_TRUE(Fixtures::writeFile(workPath("Dir/empty"), ""));
    const FolderItem dir = FolderItem::fromPath(workPath("Dir"));
    EXPECT_TRUE(FolderitemExt::McheckDirForFileExists(dir, "").isNil());
    EXPECT_TRUE(FolderitemExt::McheckDirForFileExists(dir, "missing").isNil());
    EXPECT_EQ(FolderitemExt::McheckDirForFileExists(dir, "text.txt").Name(), "text.txt");
    EXPECT_EQ(FolderitemExt::MD_GetFileContentTEXT(dir.TrueChild("text.txt")), QString::fromUtf8("Grüße"));
    EXPECT_EQ(FolderitemExt::MD_GetFileContentTEXT(dir.TrueChild("empty")), "");
    int beeps = 0;
    FolderitemExt::Beep = [&] { ++beeps; };
    // A missing file returns the same empty text as an empty one; only the beep tells them apart.
    EXPECT_EQ(FolderitemExt::MD_GetFileContentTEXT(dir.TrueChild("missing")), "");
    EXPECT_EQ(beeps, 1);
    // The hook refers to the local counter, which is gone once this test returns.
    FolderitemExt::Beep = nullptr;
}

TEST_F(FolderitemExtTest, PdfByTypeOrSuffix)
{
    const auto file = [this](const QString& name, const QString& type) {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, "x"));
        const FolderItem item = FolderItem::fromPath(path);
        if (!type.isEmpty()) {
            EXPECT_EQ(item.setMacType(type), 0);
        }
        return item;
    };
    EXPECT_TRUE(FolderitemExt::MisPDF(file(QStringLiteral("Report.PDF"), QString())));
    EXPECT_FALSE(FolderitemExt::MisPDF(file(QStringLiteral("Report.pdf.txt"), QString())));
    EXPECT_TRUE(FolderitemExt::MisPDF(file(QStringLiteral("Scan"), QStringLiteral("PDF "))));
    // The suffix alone is not enough: the file has to exist.
    EXPECT_FALSE(FolderitemExt::MisPDF(FolderItem::fromPath(workPath(QStringLiteral("gone.pdf")))));
}
