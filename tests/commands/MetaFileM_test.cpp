#include "commands/MetaFileM.h"

#include "commands/support/FileCommandFixture.h"
#include "commands/support/InstalledLauncher.h"
#include "commands/support/RecordedAlerts.h"
#include "commands/support/ScopedValue.h"
#include "foundation/Types.h"
#include "infolist/IPTCFieldProps.h"
#include "infolist/InfoListLinks.h"
#include "metadata/MetaDataManager.h"
#include "metadata/MetaDataTemplates.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "support/DesktopApplications.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

class MetaFileMTest : public FileCommandTest {
protected:
    IptcSettings m_iptc;
    ScopedValue<QString> m_imageTypes{Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage)};
    ScopedValue<QString> m_standard{MetaDataManager::IptcStandardfile, QString()};
    ScopedValue<bool> m_noWarning{Masse::Edontshowiptcencodingwarning, true};
    ScriptedMenuChooser m_chooser;
    MenuChooser::Installed m_installed{m_chooser};

    FolderItem jpeg(const QString& name)
    {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(20, 90, 160));
        EXPECT_TRUE(picture.save(workPath(name), "JPEG"));
        return FolderItem::fromPath(workPath(name));
    }
    void choose(const QStringList& path)
    {
        m_chooser.answerWithPath(path);
        MetaFileM().MetaMenu(10, 10);
    }
};

// A stored template chosen in the menu goes into every item of the set, also when its name is
// the caption of a command of the same menu; exiftool reads it back from each file.
TEST_F(MetaFileMTest, ATemplateChosenInTheMenuIsWrittenIntoEveryItemWhateverItsName)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "exiftool is not installed";
    const QList<FolderItem> items{jpeg(QStringLiteral("a.jpg")), jpeg(QStringLiteral("b.jpg")), jpeg(QStringLiteral("c.jpg"))};
    useItems(items, true);
    for (const char* name : {"Change IPTC Encoding", "Cut tag len to IPTC standard"}) {
        SCOPED_TRACE(name);
        const QByteArray record = IptcValues::record({{105, QStringLiteral("Headline by %1").arg(name).toUtf8()}, {25, "sea"}});
        ASSERT_EQ(MetaData::XwriteIPTCStore(QString::fromLatin1(name), record, "http://example.org/", "0"), 0);
        const bool cut = Masse::Eiptccuttaglen;
        choose({QStringLiteral("Set IPTC from Template"), QString::fromLatin1(name)});
        EXPECT_EQ(Masse::Eiptccuttaglen, cut);
        for (const FolderItem& item : items) {
            SCOPED_TRACE(item.Name().toStdString());
            const QJsonObject read = IptcWitness::exiftoolRead(item.path());
            EXPECT_EQ(read["Headline"].toString(), QStringLiteral("Headline by %1").arg(name));
            EXPECT_EQ(read["URL"].toString(), "http://example.org/");
        }
    }
    EXPECT_TRUE(RecordedAlerts::messages(m_alerts).isEmpty()) << RecordedAlerts::messages(m_alerts).join(u'|').toStdString();
}

// The settings the menu changes: the encodings by their entry, the standard template by its
// list, the cut-length switch; "No data available" and a dismissed menu change nothing.
TEST_F(MetaFileMTest, ChoicesSetTheirSettings)
{
    useItems({jpeg(QStringLiteral("a.jpg"))}, false);
    ASSERT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("toiptc"), IptcValues::record({{105, "x"}}), {}, {}), 0);
    const struct {
        const char* name;
        QStringList path;
        int from;
        int to;
        QString standard;
        bool cut;
    } cases[] = {
        {"nothing chosen", {}, 126, 126, {}, false},
        {"write Mac Cyrillic", {"Write  IPTC with Text Encoding:", "Cyrillic (Mac OS)"}, 126, 7, {}, false},
        {"write ISO Cyrillic", {"Write  IPTC with Text Encoding:", "Cyrillic (ISO 8859-5)"}, 126, 517, {}, false},
        {"read Latin 1", {"Read IPTC with Text Encoding:", "Western (ISO Latin 1)"}, 513, 517, {}, false},
        {"a template named as a tag", {"Define Standard IPTC Template", "toiptc"}, 513, 517, "toiptc", false},
        {"cut on", {"Cut tag len to IPTC standard"}, 513, 517, "toiptc", true},
        {"cut off again", {"Cut tag len to IPTC standard"}, 513, 517, "toiptc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.path.isEmpty()) {
            m_chooser.answerNothing();
            MetaFileM().MetaMenu(0, 0);
        } else {
            choose(c.path);
        }
        EXPECT_EQ(MetaData::iptctextencodingIntFrom, c.from);
        EXPECT_EQ(MetaData::iptctextencodingIntTo, c.to);
        EXPECT_EQ(MetaDataManager::IptcStandardfile, c.standard);
        EXPECT_EQ(Masse::Eiptccuttaglen, c.cut);
    }
}

// Without templates the lists offer "No data available", which writes nothing; the standard
// template missing or deleted is told and starts no job.
TEST_F(MetaFileMTest, MissingTemplatesAreToldAndTouchNoFile)
{
    const FolderItem item = jpeg(QStringLiteral("a.jpg"));
    useItems({item}, false);
    const QString before = shaByTool(item.path());
    choose({QStringLiteral("Set IPTC from Template"), QStringLiteral("No data available")});
    EXPECT_EQ(m_chooser.showings().back().entries[2].submenu.size(), 1U);
    choose({QStringLiteral("Use IPTC Standard")});
    MetaDataManager::IptcStandardfile = QStringLiteral("gone");
    MetaFileM().UseIptcStandard();
    EXPECT_EQ(RecordedAlerts::messages(m_alerts),
              (QStringList{MetaFileM::kNoStandard,
                           QStringLiteral("The Template couldn't be read, because it wasn't found. (-43)")}));
    EXPECT_EQ(shaByTool(item.path()), before);
}

// "IPTC/QT Field Info" opens the field properties window, which then takes the info list's
// field clicks; without an owner of the window the entry does nothing.
TEST_F(MetaFileMTest, TheFieldInfoEntryOpensTheFieldPropertiesWindow)
{
    useItems({jpeg(QStringLiteral("a.jpg"))}, false);
    {
        ScopedValue<std::function<void()>> unowned{MetaFileM::showFieldProperties, {}};
        choose({QStringLiteral("IPTC/QT Field Info")});
        EXPECT_EQ(IPTCFieldProps::existing(), nullptr);
    }
    ScopedValue<std::function<void()>> owned{MetaFileM::showFieldProperties, &IPTCFieldProps::bringUp};
    choose({QStringLiteral("IPTC/QT Field Info")});
    IPTCFieldProps* window = IPTCFieldProps::existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(InfoListLinks::Mchangefield);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(InfoListLinks::Mchangefield);
}

// "Show IPTC Templates" and "Show QT Templates" open their template folder; a folder that does
// not open is told, by the folder's name.
TEST_F(MetaFileMTest, AFailedOpenOfATemplateFolderIsTold)
{
    useItems({jpeg(QStringLiteral("a.jpg"))}, false);
    DesktopApplications desktop(*m_home);
    desktop.setDefault(QStringLiteral("Folders"), {QStringLiteral("inode/directory")});
    InstalledLauncher launcher;
    const struct {
        const char* entry;
        QString folder;
        int failure;   // what the open answers; 0 opens
        QStringList alerts;
    } cases[] = {
        {"Show IPTC Templates", QStringLiteral("Meta data iptc"), 0, {}},
        {"Show QT Templates", QStringLiteral("Meta data Quicktime"), 0, {}},
        {"Show IPTC Templates", QStringLiteral("Meta data iptc"), Launcher::kNoTool,
         {QStringLiteral("There is no application available to open the item 'Meta data iptc'.")}},
        {"Show QT Templates", QStringLiteral("Meta data Quicktime"), Launcher::kToolRefused,
         {QStringLiteral("The item 'Meta data Quicktime' couldn't be opened, because the error -36 occured.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " answered " + std::to_string(c.failure));
        m_alerts.alerts.clear();
        launcher.clear();
        launcher.fails = c.failure != 0 ? QStringList{c.folder} : QStringList();
        launcher.failResult = c.failure;
        choose({QString::fromLatin1(c.entry)});
        EXPECT_EQ(launcher.openedNames(), QStringList{c.folder});
        EXPECT_EQ(RecordedAlerts::messages(m_alerts), c.alerts);
    }
}
