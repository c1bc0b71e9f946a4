#include "metadata/MetaDataTemplates.h"

#include "formats/ResultCodes.h"
#include "foundation/vantryFolders.h"
#include "metadata/support/IptcValues.h"
#include "items/ItemResourceFork.h"
#include "items/TempFile.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>

#include <gtest/gtest.h>

class MetaDataTemplatesTest : public TempHomeTest {
protected:
    void TearDown() override
    {
        TempFile::setJournal({});
        TempHomeTest::TearDown();
    }
    FolderItem folder()
    {
        vantryFolders folders;
        return folders.IPTCMetadatafolder();
    }
    // Every entry of the template folder, sidecars and hidden files too.
    QStringList entries()
    {
        return QDir(folder().path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                               QDir::Name);
    }
};

// A template written and read back holds the three byte strings; names stay in their folder,
// "/" becomes ":", and names that can name no file are refused with nothing made.
TEST_F(MetaDataTemplatesTest, NamesStayInTheirFolder)
{
    const QByteArray iim = IptcValues::record({{105, "Harbour"}, {25, "sea"}});
    const struct {
        QString name;
        int result;
        QString file;        // the entry made; empty: none
    } cases[] = {
        {QStringLiteral("Harbour"), 0, QStringLiteral("Harbour")},
        {QStringLiteral("a/b"), 0, QStringLiteral("a:b")},
        {QStringLiteral("../escape"), 0, QStringLiteral("..:escape")},
        {QString(), ResultCodes::kParamErr, QString()},
        {QStringLiteral("."), ResultCodes::kParamErr, QString()},
        {QStringLiteral(".."), ResultCodes::kParamErr, QString()},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("x"), ResultCodes::kParamErr, QString()},
    };
    const QString parent = QFileInfo(folder().path()).path();
    const QStringList parentBefore = QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toUtf8().toHex().constData());
        const QStringList before = entries();
        EXPECT_EQ(MetaData::XwriteIPTCStore(c.name, iim, "http://example.org/", {}), c.result);
        QStringList made = entries();
        for (const QString& old : before)
            made.removeAll(old);
        if (c.file.isEmpty()) {
            EXPECT_TRUE(made.isEmpty()) << qPrintable(made.join(","));
            continue;
        }
        EXPECT_TRUE(made.contains(c.file)) << qPrintable(made.join(","));
        QByteArray readIim;
        QByteArray readUrl;
        QByteArray readProps = "stale";
        ASSERT_EQ(MetaData::XreadIPTCStore(c.name, readIim, readUrl, readProps), 0);
        EXPECT_EQ(readIim, iim);
        EXPECT_EQ(readUrl, "http://example.org/");
        EXPECT_EQ(readProps, QByteArray());
        const FolderItem item = folder().TrueChild(c.file);
        EXPECT_EQ(item.MacType(), "XTip");
        EXPECT_EQ(QFileInfo(item.path()).size(), 0);
    }
    // Nothing landed beside the template folder.
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), parentBefore);
    QStringList names;
    EXPECT_EQ(MetaData::Xgetstoredstrings(QStringLiteral("IPTC"), names), 0);
    names.sort();
    // "..:escape" begins with a dot: a hidden file, listed only when hidden items are shown.
    EXPECT_EQ(names, (QStringList{"Harbour", "a:b"}));
}

// A name taken, by a template or any other file, is never written over: -99043, and the file
// there keeps its bytes; no temporary file is left.
TEST_F(MetaDataTemplatesTest, ATakenNameIsRefused)
{
    ASSERT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("Harbour"), "first", {}, {}), 0);
    ASSERT_TRUE(Fixtures::writeFile(folder().path() + QStringLiteral("/Notes"), "not a template"));
    const QStringList before = entries();
    EXPECT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("Harbour"), "second", {}, {}), MetaData::kTemplateNameTaken);
    EXPECT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("Notes"), "second", {}, {}), MetaData::kTemplateNameTaken);
    EXPECT_EQ(entries(), before);
    QByteArray iim;
    QByteArray url;
    QByteArray props;
    ASSERT_EQ(MetaData::XreadIPTCStore(QStringLiteral("Harbour"), iim, url, props), 0);
    EXPECT_EQ(iim, "first");
    EXPECT_EQ(Fixtures::readFile(folder().path() + QStringLiteral("/Notes")), "not a template");
    EXPECT_EQ(MetaData::XreadIPTCStore(QStringLiteral("Notes"), iim, url, props), MetaData::kTemplateForkUnreadable);
    EXPECT_EQ(MetaData::XreadIPTCStore(QStringLiteral("Missing"), iim, url, props), ResultCodes::kFileNotFound);
    EXPECT_EQ(iim, "first");
}
