/*
 * Drives the metadata menu with scripted choices and checks what each one leaves in image files,
 * settings, alerts, windows and opened folders. A test makes pictures in its work folder, names
 * them as the current set with useItems, queues the answer in m_chooser and then runs MetaMenu,
 * which takes that answer instead of a user's. Written metadata is read back with exiftool and
 * exiv2, so the program's own reader cannot hide an error of its writer. Settings are process-wide
 * variables, which is why fixture and tests hold them in scoped values.
 */
#include "commands/MetaFileM.h"

#include "commands/BatchEntryPoints.h"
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
#include "formats/IptcRecord.h"
#include "foundation/TextUtilitiesModul.h"
#include "metadata/MetaData.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"
#include "support/DesktopApplications.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

class MetaFileMTest : public FileCommandTest {
protected:
    IptcSettings m_iptc;
    ScopedValue<QString> m_imageTypes{Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage)};
    // No standard template is named at the start; MissingTemplatesAreToldAndTouchNoFile needs that
    // to get the kNoStandard message.
    ScopedValue<QString> m_standard{MetaDataManager::IptcStandardfile, QString()};
    // Tests here compare the list of alerts as a whole, so a single additional warning would fail
    // them.
    ScopedValue<bool> m_noWarning{Masse::Edontshowiptcencodingwarning, true};
    ScriptedMenuChooser m_chooser;
    // Declared after m_chooser because it refers to it: members are destroyed in reverse order, so
    // the installation ends while the chooser still exists.
    MenuChooser::Installed m_installed{m_chooser};

    // Writes a one-colour JPEG, replacing a file of the same name. A failed save is only an
    // EXPECT, since ASSERT returns without a value and would not compile in a function that
    // returns an item.
    FolderItem jpeg(const QString& name)
    {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(20, 90, 160));
        EXPECT_TRUE(picture.save(workPath(name), "JPEG"));
        return FolderItem::fromPath(workPath(name));
    }
    // The answer has to be queued before MetaMenu asks for it. The path holds captions from the
    // top level down: one caption for a plain command, two for an entry in a submenu.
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
    // Both names are also top-level commands of this menu. If the choice were matched by its
    // caption alone, the command would run and the template would not be written.
    for (const char* name : {"Change IPTC Encoding", "Cut tag len to IPTC standard"}) {
        SCOPED_TRACE(name);
        // The headline carries the template's name, so the second round cannot pass on text the
        // first round left in the same three files.
        const QByteArray record = IptcValues::record({{105, QStringLiteral("Headline by %1").arg(name).toUtf8()}, {25, "sea"}});
        ASSERT_EQ(MetaData::XwriteIPTCStore(QString::fromLatin1(name), record, "http://example.org/", "0"), 0);
        // Choosing the command "Cut tag len to IPTC standard" flips this switch, so an unchanged
        // value shows that the template was taken and not its namesake.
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

// Text the write encoding lacks is never stored as "?": a template chosen in the menu, a typed
// edit, a group edit and a change of encoding write such a record as UTF-8 under its 1:90, and
// exiftool and exiv2 read every character back. Text the encoding holds stays in it.
TEST_F(MetaFileMTest, TextTheWriteEncodingLacksIsWrittenAsUtf8UnderItsMarker)
{
    // Both tools are needed: exiftool tells how the text is understood, exiv2 gives the bytes to
    // compare. GTEST_SKIP returns from the whole test, not just from the loop.
    for (const char* tool : {"exiftool", "exiv2"}) {
        if (!Fixtures::hasTool(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is not installed";
    }
    // Mac OS Roman both ways, as a new user has it.
    ScopedValue<int> from{MetaData::iptctextencodingIntFrom, 0};
    ScopedValue<int> to{MetaData::iptctextencodingIntTo, 0};
    // Mac OS Roman has no Ł, ź, Japanese or check mark, so this caption cannot be stored in it
    // without loss.
    const QString foreign = QStringLiteral("Łódź 日本語 ✓");
    // Mac OS Roman holds both é and the ligature ﬁ, one byte each: these 7 characters take 7 bytes
    // there and 10 in UTF-8, so the two forms cannot be confused.
    const QString roman = QStringLiteral("Café ﬁn");
    // The character set marker belongs to the envelope record and goes in ahead of the application
    // data whose text it describes.
    const auto utf8Record = [](const QString& caption, const QString& keyword) {
        IptcRecord record;
        record.append({IptcRecord::kEnvelopeRecord, IptcRecord::kCodedCharacterSet, IptcRecord::utf8Escape().toByteArray()});
        record.append({IptcRecord::kApplicationRecord, 120, caption.toUtf8()});
        record.append({IptcRecord::kApplicationRecord, 25, keyword.toUtf8()});
        return record.encode();
    };
    ASSERT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("Unicode"), utf8Record(foreign, QStringLiteral("東京")), {}, "0"), 0);
    // Writing takes two steps: the value is set as field 120 in an ItemMetadata, which is then
    // written to the item. A failing ASSERT leaves only this lambda; the case goes on and its
    // read-back reports the rest.
    const auto typed = [](const FolderItem& item, const QString& caption) {
        ItemMetadata shown;
        QString value = caption;
        ASSERT_EQ(MetaData::ZwriteIPTC(shown, item, 120, value), 0);
        ASSERT_EQ(MetaData::ZwriteIPTCdata(shown, item), 0);
    };
    // Replaces the single-item set made in the loop by one of two files, as a group edit works on
    // a set. Only the first file is read back afterwards.
    const auto grouped = [this](const FolderItem& item, const QString& caption) {
        useItems({item, jpeg(QStringLiteral("second.jpg"))}, true);
        ItemMetadata group;
        QString value = caption;
        ASSERT_EQ(MetaData::ZwriteIPTCMulti(group, 120, value), 0);
        ASSERT_EQ(BatchEntryPoints::ZwriteIPTCdataMulti(group), 0);
    };
    const struct {
        const char* name;
        // A case may ignore the item it is handed: the menu cases work on the current set, which
        // the loop has filled with that same item.
        std::function<void(const FolderItem&)> write;
        QString caption;         // what is read back
        bool utf8;               // under a 1:90 that says UTF-8
    } cases[] = {
        {"a template chosen in the menu", [&](const FolderItem&) { choose({"Set IPTC from Template", "Unicode"}); },
         foreign, true},
        {"a typed edit", [&](const FolderItem& item) { typed(item, foreign); }, foreign, true},
        {"a group edit", [&](const FolderItem& item) { grouped(item, foreign); }, foreign, true},
        {"a change of encoding",
         [&](const FolderItem& item) {
             // The file first needs a UTF-8 record with text Mac OS Roman lacks; otherwise the
             // change of encoding would have nothing difficult to convert.
             ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, utf8Record(foreign, QStringLiteral("東京")), {}), 0);
             choose({"Change IPTC Encoding"});
         },
         foreign, true},
        {"a typed edit the encoding holds", [&](const FolderItem& item) { typed(item, roman); }, roman, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh file for each case, photo1.jpg to photo5.jpg, so that no record or marker
        // carries over from the case before.
        const FolderItem item = jpeg(QStringLiteral("photo%1.jpg").arg(++n));
        useItems({item}, false);
        c.write(item);
        // With -s3 exiftool prints bare values, one per line in the order asked for: the character
        // set first, then the caption.
        const Fixtures::ToolResult exiftool =
            Fixtures::runTool(QStringLiteral("exiftool"), {"-s3", "-IPTC:CodedCharacterSet", "-IPTC:Caption-Abstract", item.path()});
        const Fixtures::ToolResult exiv2 = Fixtures::runTool(QStringLiteral("exiv2"), {"-q", "-Pkv", item.path()});
        QByteArray caption;
        bool marked = false;
        for (const QByteArray& line : exiv2.out.split('\n')) {
            // The space after the key keeps a longer key with the same beginning from matching.
            // The value starts after a run of padding, which trimmed() removes.
            if (line.startsWith("Iptc.Application2.Caption "))
                caption = line.mid(line.indexOf(' ')).trimmed();
            // Once found, the marker stays found while the remaining lines are read. The bytes
            // looked for are ESC % G, the escape sequence that announces UTF-8.
            marked = marked || (line.startsWith("Iptc.Envelope.CharacterSet ") && line.contains("\x1b%G"));
        }
        if (c.utf8) {
            EXPECT_EQ(QString::fromUtf8(exiftool.out), QStringLiteral("UTF8\n") + c.caption + QLatin1Char('\n'));
            EXPECT_EQ(caption, c.caption.toUtf8());
            EXPECT_TRUE(marked) << exiv2.out.constData();
        } else {
            // Compares stored bytes, not decoded text: é has to be the single byte 0x8E and ﬁ the
            // single byte 0xDE, with no UTF-8 marker in the file.
            EXPECT_EQ(caption, TextUtilitiesModul::encodeAs(c.caption, QStringLiteral("macintosh")));
            EXPECT_FALSE(marked) << exiv2.out.constData();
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
    // The rows build on each other, as nothing is reset between them: 517 set by the third row is
    // still expected in the last. Moving or removing a row changes what the later ones must
    // expect.
    const struct {
        const char* name;
        QStringList path;
        int from;
        int to;
        QString standard;
        // The same entry switches on and off, which is why the last two rows choose it twice and
        // expect true, then false.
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
        // An empty path stands for a menu dismissed without a choice, which the chooser has to be
        // told in its own way.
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
    // Taken before the first choice, so the comparison at the end covers all three attempts
    // together.
    const QString before = shaByTool(item.path());
    choose({QStringLiteral("Set IPTC from Template"), QStringLiteral("No data available")});
    // The third entry of the menu is the template list; with nothing stored it holds just the
    // placeholder.
    EXPECT_EQ(m_chooser.showings().back().entries[2].submenu.size(), 1U);
    choose({QStringLiteral("Use IPTC Standard")});
    // Now a standard is named but no such template is stored, which has to give the -43 message
    // instead of kNoStandard.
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
        // An empty function stands for a window without an owner. The inner block ends this value
        // before the real one is put in below.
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
    // Closing only posts the window's deletion, and no event loop runs here to carry it out.
    // Sending the deferred deletes by hand ends the window, after which the pointer must not be
    // used.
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
        // Alerts and launcher records are emptied for each row, since both are compared as whole
        // lists.
        m_alerts.alerts.clear();
        launcher.clear();
        // The launcher fails by name: a row with failure 0 leaves the list empty, so its folder
        // opens and failResult has no effect.
        launcher.fails = c.failure != 0 ? QStringList{c.folder} : QStringList();
        launcher.failResult = c.failure;
        choose({QString::fromLatin1(c.entry)});
        // One attempt is expected in the failing rows too: the launcher notes what it was asked to
        // open, whether or not that worked.
        EXPECT_EQ(launcher.openedNames(), QStringList{c.folder});
        EXPECT_EQ(RecordedAlerts::messages(m_alerts), c.alerts);
    }
}
