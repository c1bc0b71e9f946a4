/*
 * Checks the user-data area of the info list: the IPTC texts of pictures and the user-data texts
 * of movies, as rows and as edits that reach the file. show() takes the path a display takes: the
 * rows are built first, then the metadata is read and the values are filled in. InfoEditWindow
 * opens the edit field over a row, types and takes the focus away, upon which the installed
 * writers change the file. Other programs, exiftool above all, then read the file. Open areas,
 * region, encodings and the kind last shown are globals, which the fixture resets for each test.
 */
#include "infolist/UserDataRows.h"

#include "controls/EinfoeRectangle.h"
#include "infolist/InfoCellPainting.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListLinks.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/QTLanguages.h"
#include "infolist/support/InfoFieldWindow.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/MetaData.h"
#include "metadata/TembryMovieManager.h"
#include "metadata/support/MovieFixtures.h"
#include "desktop/MenuChooser.h"
#include "desktop/AlertPresenter.h"
#include "settings/Masse.h"
#include "text/support/RecordingTextShell.h"
#include "windows/support/RecordingWindowShell.h"
#include "foundation/Types.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace InfoListboxModul;

constexpr int kUserDataHeader = 300;     // the area's key in the standard order
constexpr int kUtf8Selector = 126;

// One row as read from the list's four cells: label, value, sort key and field id.
struct UserDataRow {
    QString label, value;
    int key = 0;
    int id = 0;
};

class UserDataRowsTest : public TempHomeTest {
protected:
    // Brings the list's global state to a known start with only the user-data area open, so the
    // other areas add no rows of their own.
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MinfoArrayRedimmer();
        EEsorting.fill(0);
        MInfoLIstboxOpen();
        // 0 shows a field and 1 hides it, in spite of the array's name; the test of hidden fields
        // relies on that.
        EEInfovisible.fill(0);
        for (bool* flag : {&ginfoisopen, &Gspecialisopen, &Gspecial2isopen, &GExifisopen, &Gpathisopen,
                           &gpermisopen, &GVolisopen})
            *flag = false;
        GiptcIsOpen = true;
        QTLcode = 0;
        // Holds the kind the rows were last built for. Emptied, so that the first item shown
        // builds its rows afresh.
        currUserDataDisplay.clear();
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = kUtf8Selector;
        Lan_IPTCproModul::EiptcSeparator = QStringLiteral(", ");
        Masse::Eiptccuttaglen = false;
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        Types::Emoovietypes = QString::fromLatin1(Types::kDefaultMovie);
        Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
    }
    void TearDown() override
    {
        currUserDataDisplay.clear();
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 0;
        // Takes out whatever installWriters put in, so that a later test does not write into files
        // unless it asks for it.
        InfoEF::writers() = {};
        TempHomeTest::TearDown();
    }

    // Makes a small one-coloured JPEG and has exiftool add tags if arguments are given; without
    // them exiftool is not needed. The checks are EXPECTs because ASSERT cannot be used in a
    // function that returns a value.
    FolderItem jpeg(const QString& name, const QStringList& exiftoolArguments = {})
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(QColor(10, 90, 160));
        const QString path = workPath(name);
        EXPECT_TRUE(image.save(path, "JPEG", 90));
        if (!exiftoolArguments.isEmpty()) {
            // The caller's arguments follow the charset, so a case can name another one.
            // -overwrite_original keeps exiftool from leaving a copy beside the file.
            const Fixtures::ToolResult result = Fixtures::runTool(
                "exiftool", QStringList{"-q", "-overwrite_original", "-charset", "iptc=UTF8"} + exiftoolArguments + QStringList{path});
            EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        }
        return FolderItem::fromPath(path);
    }
    // A movie packed by python3's struct (tests/formats/support/quicktime.py).
    FolderItem movie(const QString& name, const QJsonArray& texts)
    {
        // The same description file is overwritten for each movie; it is needed only while the
        // script runs.
        const QString json = workPath("movie.json");
        const QString out = workPath(name);
        // Each text is a triple of type, region code and text, as movieTexts() gives them.
        EXPECT_TRUE(Fixtures::writeFile(json, QJsonDocument(QJsonObject{{"texts", texts}, {"movie_last", true}}).toJson()));
        const Fixtures::ToolResult result = Fixtures::runTool(
            "python3", {Fixtures::sourceDir() + "/tests/formats/support/quicktime.py", out, json});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return FolderItem::fromPath(out);
    }
    // Writes a file with the given bytes. The Mac type is set only when one is named, so that the
    // other cases are recognised without it.
    FolderItem file(const QString& name, const QByteArray& bytes, const QString& type = {})
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), bytes));
        const FolderItem item = FolderItem::fromPath(workPath(name));
        if (!type.isEmpty()) {
            EXPECT_EQ(item.setMacType(type), 0);
        }
        return item.withoutSnapshot();
    }

    // As a display shows it: the rows at once, the values once the item's metadata was read.
    static void show(InfoListbox& list, const FolderItem& item)
    {
        // The list gets a fresh ItemMetadata each time, so no text of the item shown before can
        // remain. readItem fills that same shared object, and for the region in QTLcode: a test
        // has to set the region before it calls show().
        list.setEinfof(item);
        list.setMetadata(std::make_shared<ItemMetadata>());
        list.Minfo(false, false);
        MetaData::readItem(item, nullptr, QTLcode, list.metadata());
        list.MinfoMetadata();
    }
    // The area: its header and the rows keyed inside it, in list order.
    static QList<UserDataRow> area(const InfoListbox& list)
    {
        // Keys 300 to 399 are the area's. The header has the lowest and comes first, and labels()
        // counts on that.
        QList<UserDataRow> rows;
        for (int row = 0; row < list.ListCount(); ++row) {
            const int key = list.Cell(row, 2).toInt();
            if (key >= kUserDataHeader && key < kUserDataHeader + 100)
                rows.append({list.Cell(row, 0), list.Cell(row, 1), key, list.Cell(row, 3).toInt()});
        }
        return rows;
    }
    // The labels without the header's. An empty list gives an empty result.
    static QStringList labels(const QList<UserDataRow>& rows)
    {
        QStringList result;
        for (qsizetype i = 1; i < rows.size(); ++i)
            result.append(rows[i].label);
        return result;
    }
    // A missing row gives a text of its own, so it cannot pass for a row with an empty value.
    static QString valueOf(const QList<UserDataRow>& rows, int id)
    {
        for (const UserDataRow& row : rows) {
            if (row.id == id)
                return row.value;
        }
        return QStringLiteral("<no row>");
    }
    // Taken from the table the metadata code holds, so the tests check the order of the rows and
    // not a second copy of the names.
    static QStringList iptcLabels()
    {
        QStringList result;
        for (const auto& field : MetaData::IPTCbezeichner)
            result.append(QString::fromLatin1(field.name));
        return result;
    }
    // The last entry of the table is left out: it has no row.
    static QStringList qtudLabels()
    {
        QStringList result;
        for (std::size_t i = 0; i + 1 < TembryMovieManager::QTUDBezeichner.size(); ++i)
            result.append(QString::fromLatin1(TembryMovieManager::QTUDBezeichner[i]));
        return result;
    }
    static QJsonArray movieTexts(const QString& title)
    {
        return QJsonArray{QJsonArray{"nam", 0, title}, QJsonArray{"nam", 2, "Hafen"},
                          QJsonArray{"cpy", 0, "© 2026 Ann"}, QJsonArray{"ed1", 0, "2026-01-02"}};
    }
};

// The main window's parts of the info list: the list, its edit field and the field's frame.
struct InfoEditWindow : InfoFieldWindow<InfoListbox> {
    InfoEditWindow()
        : InfoFieldWindow({400, 700}, {0, 0, 380, 680})
    {
        // The list has to be opened before show() is called, by the same two calls the tests make
        // on a list without a window.
        list->Mopen();
        list->MopenCloseSUB();
    }
    // Finds the row by field id, since row numbers change with the kind shown. -1 if the field has
    // no row.
    int rowOf(int fieldId) const
    {
        for (int row = 0; row < list->ListCount(); ++row) {
            if (list->Cell(row, 3) == QString::number(fieldId))
                return row;
        }
        return -1;
    }
    // Opens the field over the row, as a click on its value does.
    void open(int fieldId)
    {
        // The ASSERTs leave only this helper, and the test goes on with the failure recorded.
        const int row = rowOf(fieldId);
        ASSERT_GE(row, 0) << fieldId;
        list->openEditfield(row);
        ASSERT_EQ(field->rowIdentifier(), fieldId);
    }
    // Puts the text in and moves the focus away, as the user does.
    void typeAndLeave(const QString& text)
    {
        // SetText puts the text in at once and bypasses key handling; type() is there for tests
        // that need real keys.
        field->SetText(text);
        leave();
    }
    // Types over the whole text as keys; a CR is the Return key, a letter beyond ASCII a key
    // event carrying it.
    void type(const QString& keys)
    {
        // Ctrl+A selects the old text, so the first key replaces it.
        QWidget* editor = field->editor();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : keys) {
            if (c == QLatin1Char('\r')) {
                QTest::keyClick(editor, Qt::Key_Return);
            } else if (c.unicode() < 128) {
                QTest::keyClick(editor, char(c.unicode()));
            } else {
                // keyClick takes a plain char, so other letters go in as a press and a release
                // that carry the text.
                QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
            }
        }
    }
    void leave()
    {
        // The event is sent directly and not by moving the real focus, which would depend on the
        // window system. sendEvent returns only after the field has handled it, so the tests can
        // look at the file right away.
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(field->editor(), &out);
    }
};

TEST_F(UserDataRowsTest, AJpegShowsTheIptcTextsExiftoolWroteInTableOrder)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem photo =
        jpeg("harbour.jpg", {"-IPTC:CodedCharacterSet=UTF8", "-IPTC:Headline=Harbour at dawn",
                             "-IPTC:Caption-Abstract=Café au lait", "-IPTC:Keywords=boat", "-IPTC:Keywords=sea",
                             "-IPTC:Source=Own work"});
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    show(list, photo);

    const QList<UserDataRow> rows = area(list);
    // The header and the twenty IPTC fields, 80 to 99.
    ASSERT_EQ(rows.size(), 21);
    EXPECT_EQ(rows[0].label, "IPTC Data");
    EXPECT_EQ(labels(rows), iptcLabels());
    // Row 1 is field 80 with key 303, row 20 is field 99 with key 322.
    for (qsizetype i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, 79 + i);
        EXPECT_EQ(rows[i].key, kUserDataHeader + 2 + i);
        EXPECT_EQ(EEInfoCellType[std::size_t(rows[i].id)], kCellUserData);
    }
    EXPECT_EQ(valueOf(rows, 80), "Harbour at dawn");
    EXPECT_EQ(valueOf(rows, 81), QString::fromUtf8("Café au lait"));
    // Two datasets of the file, joined by the separator that SetUp chose.
    EXPECT_EQ(valueOf(rows, 91), "boat, sea");
    EXPECT_EQ(valueOf(rows, 99), "Own work");
    // A field the file has no text for keeps its row, with an empty value.
    EXPECT_EQ(valueOf(rows, 85), "");
    EXPECT_EQ(list.geditable(), "iptc");
    EXPECT_EQ(currUserDataDisplay, "IPTC");
}

// The whole road of an edit: the field opened over the Headline row, a new text typed, the
// focus lost; exiftool reads the new text from the file, and nothing outside the record moved.
TEST_F(UserDataRowsTest, AnEditInTheListIsWrittenIntoTheFileAndExiftoolReadsIt)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    // Credit and the EXIF artist are never edited; they are there to show that an edit leaves its
    // neighbours alone.
    const FolderItem photo = jpeg("edit.jpg", {"-IPTC:CodedCharacterSet=UTF8", "-IPTC:Headline=Old headline",
                                               "-IPTC:Credit=Kept", "-EXIF:Artist=Someone"});
    const QByteArray original = Fixtures::readFile(photo.path());
    // The writers are what carries an edit from the field into the file, so they must be in place
    // before the field is left.
    UserDataRows::installWriters();
    // Both shells are declared before the window and so outlive it.
    RecordingWindowShell windowShell;
    RecordingTextShell shell;
    InfoEditWindow w;
    show(*w.list, photo);

    // Taken before the edit: the new text must appear in the same row, which shows that the edit
    // did not move the rows.
    const int headlineRow = w.rowOf(80);
    w.open(80);
    ASSERT_EQ(w.field->Text(), "Old headline");
    w.typeAndLeave(QString::fromUtf8("Neue Überschrift"));

    EXPECT_EQ(w.list->Cell(headlineRow, 1), QString::fromUtf8("Neue Überschrift"));
    EXPECT_EQ(shell.lastUpdates, 1) << "the display is told of the program's own write";
    const Fixtures::ToolResult read =
        Fixtures::runTool("exiftool", {"-j", "-IPTC:all", "-charset", "iptc=UTF8", photo.path()});
    ASSERT_EQ(read.exitCode, 0);
    const QJsonObject iptc = QJsonDocument::fromJson(read.out).array().at(0).toObject();
    EXPECT_EQ(iptc["Headline"].toString(), QString::fromUtf8("Neue Überschrift"));
    EXPECT_EQ(iptc["Credit"].toString(), "Kept");

    // Only the APP13 segment changed: python3 finds it in both files.
    const QString walk = QStringLiteral(
        "import struct,sys\n"
        "for f in sys.argv[1:]:\n"
        "    b=open(f,'rb').read();p=2\n"
        "    while b[p+1]!=0xDA:\n"
        "        n=struct.unpack_from('>H',b,p+2)[0]\n"
        "        if b[p+1]==0xED: print(p,p+2+n)\n"
        "        p+=2+n\n");
    // The old bytes go into a file of their own, so that one run of the script can walk both
    // pictures.
    ASSERT_TRUE(Fixtures::writeFile(workPath("original.jpg"), original));
    // The script starts behind the two bytes that open a JPEG. A segment's length counts itself
    // but not its two marker bytes, so the next one is at p + 2 + n. The walk ends at 0xDA, where
    // the image data begins.
    const QList<QByteArray> lines =
        Fixtures::runTool("python3", {"-c", walk, workPath("original.jpg"), photo.path()}).out.trimmed().split('\n');
    // One line for each file: a second APP13 segment in either would show here.
    ASSERT_EQ(lines.size(), 2);
    const qsizetype start = lines[0].split(' ')[0].toLongLong();
    const qsizetype oldEnd = lines[0].split(' ')[1].toLongLong();
    // The new headline is longer than the old one, so the segment ends elsewhere in the new file.
    // What follows is compared from each file's own end.
    const qsizetype newEnd = lines[1].split(' ')[1].toLongLong();
    const QByteArray written = Fixtures::readFile(photo.path());
    EXPECT_EQ(lines[1].split(' ')[0].toLongLong(), start);
    EXPECT_EQ(written.left(start), original.left(start));
    EXPECT_EQ(written.mid(newEnd), original.mid(oldEnd));
}

// What exiftool shows of a file's IPTC and its Photoshop URL, read as the file says: Latin
// unless the record's 1:90 names UTF-8.
QJsonObject exiftoolIptc(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool("exiftool", {"-j", "-IPTC:all", "-Photoshop:URL", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    QJsonObject tags = QJsonDocument::fromJson(r.out).array().at(0).toObject();
    // The path differs from case to case; without it the whole object can be compared, and a tag
    // nobody asked for makes the check fail.
    tags.remove("SourceFile");
    return tags;
}

// exiv2's record-2 datasets of a file, "key value", sorted.
QStringList exiv2Application(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool("exiv2", {"-q", "-Pkv", path});
    QStringList out;
    // The prefix leaves out record 1. simplified() shrinks the padding between key and value to
    // one blank, giving "Iptc.Application2.Headline Kept".
    for (const QByteArray& line : r.out.split('\n')) {
        if (line.startsWith("Iptc.Application2."))
            out << QString::fromUtf8(line.simplified());
    }
    // Sorted so that the order of the datasets in the file does not matter.
    out.sort();
    return out;
}

// A value typed into an IPTC row, left with the focus, is what exiftool and exiv2 then read:
// line ends part a repeatable field's values, the URL is the Photoshop URL (in a JPEG, a TIFF
// and a sidecar alike), a record that says UTF-8 is read and written as UTF-8 whatever the
// encodings chosen, UTF-8 as the write encoding says so in 1:90, and nothing else is added.
TEST_F(UserDataRowsTest, WhatIsTypedInARowIsWhatOtherProgramsRead)
{
    for (const char* tool : {"exiftool", "exiv2", "convert"}) {
        if (!Fixtures::hasTool(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is not installed";
    }
    constexpr int kMacRoman = 0;
    // Each case makes its own file, checks the rows named in "before", types one text and compares
    // what the other programs read. Under Mac Roman for both directions, the UTF-8 caption shows
    // that the record's own statement outweighs the encodings chosen.
    const struct {
        const char* name;
        const char* suffix;
        QStringList exiftoolWrites;      // with the charset UTF-8
        int readEncoding, writeEncoding;
        QMap<int, QString> before;       // what rows show of what exiftool wrote
        int fieldId;
        QString typed;                   // a CR is the Return key
        QString shown;
        QJsonObject exiftool;            // every tag it shows
        QStringList exiv2;               // null: not read (a sidecar)
    } cases[] = {
        {"keywords on two lines", "jpg", {}, kUtf8Selector, kUtf8Selector, {}, 91, "sea\rsky", "sea, sky",
         {{"CodedCharacterSet", "UTF8"}, {"Keywords", QJsonArray{"sea", "sky"}}},
         {"Iptc.Application2.Keywords sea", "Iptc.Application2.Keywords sky"}},
        {"a URL in a JPEG", "jpg", {"-IPTC:Headline=Kept", "-Photoshop:URL=http://example.org/old"}, kMacRoman,
         kMacRoman, {{80, "Kept"}, {98, "http://example.org/old"}}, 98, "http://example.org/a",
         "http://example.org/a",
         {{"ApplicationRecordVersion", 4}, {"Headline", "Kept"}, {"URL", "http://example.org/a"}},
         {"Iptc.Application2.RecordVersion 4", "Iptc.Application2.Headline Kept"}},
        {"a URL in a TIFF", "tif", {"-Photoshop:URL=http://example.org/old"}, kMacRoman, kMacRoman,
         {{98, "http://example.org/old"}}, 98, "http://example.org/t", "http://example.org/t",
         {{"URL", "http://example.org/t"}}, QStringList()},
        {"a URL in a PNG's sidecar", "png", {}, kMacRoman, kMacRoman, {}, 98, "http://example.org/p",
         "http://example.org/p", {{"URL", "http://example.org/p"}}, QStringList()},
        {"a headline in a PNG's sidecar", "png", {}, kMacRoman, kMacRoman, {}, 80, "Harbour", "Harbour",
         {{"Headline", "Harbour"}, {"URL", ""}}, QStringList()},
        {"a caption in a record that says UTF-8", "jpg",
         {"-IPTC:CodedCharacterSet=UTF8", "-IPTC:Caption-Abstract=Café in Zürich", "-IPTC:CopyrightNotice=© 2023 Anna"},
         kMacRoman, kMacRoman, {{81, "Café in Zürich"}, {90, "© 2023 Anna"}}, 81, "Zürich bei Nacht",
         "Zürich bei Nacht",
         {{"EnvelopeRecordVersion", 4}, {"CodedCharacterSet", "UTF8"}, {"ApplicationRecordVersion", 4},
          {"CopyrightNotice", "© 2023 Anna"}, {"Caption-Abstract", "Zürich bei Nacht"}},
         {"Iptc.Application2.RecordVersion 4", "Iptc.Application2.Copyright © 2023 Anna",
          "Iptc.Application2.Caption Zürich bei Nacht"}},
        {"UTF-8 as the write encoding, a new record", "jpg", {}, kMacRoman, kUtf8Selector, {}, 80, "Café", "Café",
         {{"CodedCharacterSet", "UTF8"}, {"Headline", "Café"}}, {"Iptc.Application2.Headline Café"}},
        {"UTF-8 as the write encoding, a record that says nothing", "jpg",
         {"-charset", "iptc=MacRoman", "-IPTC:City=Zürich"}, kMacRoman, kUtf8Selector, {{94, "Zürich"}}, 80, "Café",
         "Café",
         {{"ApplicationRecordVersion", 4}, {"City", "Zürich"}, {"CodedCharacterSet", "UTF8"}, {"Headline", "Café"}},
         {"Iptc.Application2.RecordVersion 4", "Iptc.Application2.City Zürich", "Iptc.Application2.Headline Café"}},
    };
    UserDataRows::installWriters();
    RecordingWindowShell windowShell;
    RecordingTextShell shell;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter gives each case its own file, so nothing is left over from the case before.
        const QString path = workPath(QStringLiteral("typed%1.%2").arg(++n).arg(QLatin1String(c.suffix)));
        const QString name = QStringLiteral("typed%1.%2").arg(n).arg(QLatin1String(c.suffix));
        if (QLatin1String(c.suffix) == QLatin1String("tif")) {
            ASSERT_EQ(Fixtures::runTool("convert", {"-size", "16x8", "-units", "PixelsPerInch", "-density", "72",
                                                    "xc:#3366cc", path})
                          .exitCode,
                      0);
            // "+" binds tighter than "<<", so the path is appended to the joined list and ends up
            // last.
            ASSERT_EQ(Fixtures::runTool("exiftool", QStringList{"-q", "-overwrite_original"} + c.exiftoolWrites << path)
                          .exitCode,
                      0);
        } else if (QLatin1String(c.suffix) == QLatin1String("png")) {
            // exiftoolWrites is not used here: neither PNG case has tags before the edit.
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::white);
            ASSERT_TRUE(image.save(path, "PNG"));
        } else {
            jpeg(name, c.exiftoolWrites);
        }
        // Set before the item is shown, as its texts are read during show().
        MetaData::iptctextencodingIntFrom = c.readEncoding;
        MetaData::iptctextencodingIntTo = c.writeEncoding;
        InfoEditWindow w;
        show(*w.list, FolderItem::fromPath(path));
        // What exiftool wrote must already stand in the rows; otherwise the check after the edit
        // would say little about the texts that were kept.
        for (auto row = c.before.cbegin(); row != c.before.cend(); ++row)
            EXPECT_EQ(valueOf(area(*w.list), row.key()), row.value()) << row.key();
        w.open(c.fieldId);
        w.type(c.typed);
        w.leave();

        EXPECT_EQ(w.list->Cell(w.rowOf(c.fieldId), 1), c.shown);
        // The texts of a PNG go into the sidecar "._" plus the name, so that is the file the other
        // programs are given.
        const QString read = QLatin1String(c.suffix) == QLatin1String("png") ? workPath("._" + name) : path;
        EXPECT_EQ(exiftoolIptc(read), c.exiftool);
        // An empty list skips exiv2, in the TIFF case as well as for the sidecars.
        if (!c.exiv2.isEmpty()) {
            QStringList sorted = c.exiv2;
            sorted.sort();
            EXPECT_EQ(exiv2Application(path), sorted);
        }
        // Shows that the file is still well formed. -s3 prints the bare value, so a valid file
        // gives just "OK".
        const Fixtures::ToolResult valid = Fixtures::runTool("exiftool", {"-s3", "-validate", read});
        EXPECT_EQ(valid.out.trimmed(), "OK") << valid.out.constData();
    }
}

TEST_F(UserDataRowsTest, TheKindOfTheItemChoosesTheRowsAndTheirValues)
{
    const FolderItem photo = jpeg("photo.jpg");
    EXPECT_TRUE(Fixtures::makeFolder(workPath("Folder")));
    // The bytes of a good movie serve two cases: cut by five bytes at the end they give a movie
    // without texts, and under the type 'XTqt' they give a template.
    const QByteArray movieBytes = Fixtures::readFile(movie("probe.mov", movieTexts("Harbour")).path());
    // Kind and editability are separate: an MP3 gets the QuickTime rows, and a text file or a
    // folder the IPTC rows, yet "editable" is empty for all three. The templates have no suffix,
    // so their Mac type decides.
    const struct {
        const char* name;
        FolderItem item;
        const char* header;
        QStringList labels;
        const char* kind;
        const char* editable;
        QList<QPair<int, QString>> values;
    } cases[] = {
        {"a movie", movie("clip.mov", movieTexts("Harbour")), "QT userdata", qtudLabels(), "QTUD", "QTUD",
         {{130, "Harbour"}, {140, QString::fromUtf8("© 2026 Ann")}, {155, "2026-01-02"}, {131, ""}}},
        {"another movie: new texts", movie("other.mov", movieTexts("Fjord")), "QT userdata", qtudLabels(), "QTUD",
         "QTUD", {{130, "Fjord"}}},
        {"a movie cut short: no texts", file("cut.mov", movieBytes.left(movieBytes.size() - 5)), "QT userdata",
         qtudLabels(), "QTUD", "QTUD", {{130, ""}, {140, ""}}},
        {"an MP3 file", file("song.mp3", QByteArray("ID3\x03", 4) + QByteArray(60, 'x')), "QT userdata", qtudLabels(),
         "QTUD", "", {{130, ""}}},
        {"a user-data template", file("template", movieBytes, "XTqt"), "QT userdata", qtudLabels(), "QTUD", "QTUD",
         {{130, "Harbour"}}},
        {"a JPEG", photo, "IPTC Data", iptcLabels(), "IPTC", "iptc", {{80, ""}}},
        {"an IPTC template", file("iptc template", "t", "XTip"), "IPTC Data", iptcLabels(), "IPTC", "iptc", {{80, ""}}},
        {"a text file", file("notes.txt", "text"), "IPTC Data", iptcLabels(), "IPTC", "", {{80, ""}}},
        {"a folder", FolderItem::fromPath(workPath("Folder")), "IPTC Data", iptcLabels(), "IPTC", "", {{80, ""}}},
    };
    // One list goes through all the cases, so a value left over from the case before would show.
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(list, c.item);
        const QList<UserDataRow> rows = area(list);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows[0].label, c.header);
        EXPECT_EQ(labels(rows), c.labels);
        EXPECT_EQ(currUserDataDisplay, c.kind);
        EXPECT_EQ(list.geditable(), c.editable);
        for (const auto& [id, value] : c.values)
            EXPECT_EQ(valueOf(rows, id), value) << id;
        // A movie leaves no IPTC value behind.
        for (int id = 80; id <= klastIPTC; ++id)
            EXPECT_EQ(list.EEInfo()[std::size_t(id)], "") << id;
    }

    // In the region of the German texts, the copyright has only its region-0 text.
    QTLcode = 2;
    show(list, movie("region.mov", movieTexts("Harbour")));
    EXPECT_EQ(valueOf(area(list), 130), "Hafen");
    EXPECT_EQ(valueOf(area(list), 140), QString::fromUtf8("© 2026 Ann"));
}

TEST_F(UserDataRowsTest, RowsAreRebuiltOnlyWhenTheKindChanges)
{
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    show(list, movie("one.mov", movieTexts("One")));
    // A mark no rebuild would keep: the first row's label drawn plain.
    auto firstRow = [&] {
        for (int row = 0; row < list.ListCount(); ++row) {
            // The header's key is 300 and the first row's is 303, so this finds the row wherever
            // the list puts it.
            if (list.Cell(row, 2).toInt() == kUserDataHeader + 3)
                return row;
        }
        return -1;
    };
    ASSERT_GE(firstRow(), 0);
    // Labels are drawn bold when the rows are built, so a plain one stays plain only as long as
    // the row itself stays.
    list.model().setCellBold(firstRow(), 0, false);
    // A second movie is the same kind: the value changes while the row, with its mark, is kept.
    show(list, movie("two.mov", movieTexts("Two")));
    EXPECT_FALSE(list.model().CellBold(firstRow(), 0));
    EXPECT_EQ(valueOf(area(list), 130), "Two");
    // The picture is another kind, so the rows are built anew: the label is bold again, and there
    // are 21 rows with the header.
    show(list, jpeg("photo.jpg"));
    EXPECT_TRUE(list.model().CellBold(firstRow(), 0));
    EXPECT_EQ(area(list).size(), 21);
}

TEST_F(UserDataRowsTest, HiddenFieldsTakeNoRow)
{
    const FolderItem photo = jpeg("photo.jpg");
    const struct {
        const char* name;
        QList<int> hidden;
        QStringList firstLabels;
        qsizetype rows;
    } cases[] = {
        {"the second field hidden", {81}, {"Headline", "Category", "Sup. Category"}, 20},
        {"the first two hidden", {80, 81}, {"Category", "Sup. Category"}, 19},
        {"every IPTC field hidden", {80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, as the fields hidden by the one before would add up.
        EEInfovisible.fill(0);
        for (int id : c.hidden)
            EEInfovisible[std::size_t(id)] = 1;
        // Without this the kind would be the same as in the case before and the rows might not be
        // built again.
        currUserDataDisplay.clear();
        InfoListbox list;
        list.Mopen();
        list.MopenCloseSUB();
        show(list, photo);
        const QList<UserDataRow> rows = area(list);
        // 21 rows less the hidden ones: 20, 19, and only the header when all twenty fields are
        // hidden.
        EXPECT_EQ(rows.size(), c.rows);
        EXPECT_EQ(labels(rows).mid(0, c.firstLabels.size()), c.firstLabels);
        for (const UserDataRow& row : rows.mid(1))
            EXPECT_FALSE(c.hidden.contains(row.id)) << row.id;
    }
}

TEST_F(UserDataRowsTest, AClosedAreaLabelsItsHeaderAndOpensToTheItemsKind)
{
    // The flag is set before the list is opened, so the area starts closed.
    GiptcIsOpen = false;
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    const FolderItem clip = movie("clip.mov", movieTexts("Harbour"));
    show(list, clip);
    // Closed, the area is its header alone, but the header is already labelled for the movie.
    EXPECT_EQ(area(list).size(), 1);
    EXPECT_EQ(area(list)[0].label, "QT userdata");

    currUserDataDisplay.clear();
    // The call switches the area over: it opens here and closes when called again below.
    list.MopenUserData();
    // Puts the values into the new rows. They come from the metadata the list still holds; the
    // movie is not read again.
    list.mfillcells();
    EXPECT_TRUE(list.isOpen(kAreaUserData));
    EXPECT_TRUE(GiptcIsOpen);
    const QList<UserDataRow> rows = area(list);
    EXPECT_EQ(labels(rows), qtudLabels());
    EXPECT_EQ(valueOf(rows, 130), "Harbour");

    currUserDataDisplay.clear();
    list.MopenUserData();
    EXPECT_FALSE(list.isOpen(kAreaUserData));
    EXPECT_FALSE(GiptcIsOpen);
    EXPECT_EQ(area(list).size(), 1);
}

TEST_F(UserDataRowsTest, ARebuildAboveTheVisibleRowsKeepsWhatTheUserSees)
{
    // The other areas are opened to have enough rows: the list is 160 high with rows of 16, about
    // ten at a time, and must be able to scroll.
    ginfoisopen = GExifisopen = Gspecialisopen = Gspecial2isopen = GVolisopen = true;
    QWidget window;
    // The window owns the list and deletes it.
    auto* list = new InfoListbox(&window);
    list->setDefaultRowHeight(16);
    list->setGeometry(0, 0, 300, 160);
    window.show();
    list->Mopen();
    list->MopenCloseSUB();
    show(*list, jpeg("photo.jpg"));
    // Scrolled down to the Special area, below the user-data rows.
    int special = -1;
    for (int row = 0; row < list->ListCount(); ++row) {
        if (list->Cell(row, 2).toInt() == 400)
            special = row;
    }
    ASSERT_GT(special, 0);
    list->setScrollPosition(special);
    // Shows that the list really scrolled that far; with too few rows below, the position would be
    // cut back and the test would prove nothing.
    ASSERT_EQ(list->ScrollPosition(), special);

    // The movie has more fields than the picture, so the Special header moves to a later row. The
    // scroll position has to move with it, which is why the key in the top row is compared and not
    // its number.
    show(*list, movie("clip.mov", movieTexts("Harbour")));
    EXPECT_EQ(list->Cell(list->ScrollPosition(), 2).toInt(), 400);
    // And back again, where the rows above become fewer.
    show(*list, jpeg("again.jpg"));
    EXPECT_EQ(list->Cell(list->ScrollPosition(), 2).toInt(), 400);
}

TEST_F(UserDataRowsTest, ASelectionKeepsTheLabelsWithEmptyValuesAndGroupEditingMakesThemEditable)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    InfoListbox list;
    list.Mopen();
    list.MopenCloseSUB();
    // Shown first, so that there is a headline which the selection must not keep.
    show(list, jpeg("tagged.jpg", {"-IPTC:Headline=Shown before"}));
    ASSERT_EQ(valueOf(area(list), 80), "Shown before");
    for (const bool group : {false, true}) {
        SCOPED_TRACE(group ? "group editing" : "no group editing");
        // A selection has no single item: the item is set empty, and the items go in as an array
        // with the multi flag. No metadata is read, so the values stay empty.
        list.setEinfof(FolderItem());
        list.setEinfofArray({jpeg("a.jpg"), jpeg("b.jpg")});
        list.setEinfoMulti(true);
        // The second argument says whether the group is being edited, and it alone decides here
        // whether the rows can be edited.
        list.Minfo(false, group);
        const QList<UserDataRow> rows = area(list);
        EXPECT_EQ(labels(rows), iptcLabels());
        EXPECT_EQ(valueOf(rows, 80), "");
        EXPECT_EQ(list.geditable(), group ? "iptc" : "");
    }
}



QJsonObject exiftoolAllUserData(const QString& path)
{
    const Fixtures::ToolResult read = Fixtures::runTool("exiftool", {"-j", "-a", "-G1", "-UserData:all", path});
    return QJsonDocument::fromJson(read.out).array().at(0).toObject();
}

// Movies made by ffmpeg, the movie atom after the media and before it: rows edited in the info
// list are written into the movie, exiftool reads the new texts and finds the movie valid, and
// every frame decodes as before.
TEST_F(UserDataRowsTest, AnEditOfAMovieRowIsWrittenIntoTheMovie)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    UserDataRows::installWriters();
    // The place of the movie atom matters: when it stands before the media and grows, the media
    // moves, and the offsets that point to it have to be moved as well.
    for (const bool movieFirst : {false, true}) {
        SCOPED_TRACE(movieFirst ? "+faststart" : "movie last");
        const QString path = workPath(movieFirst ? "first.mov" : "last.mov");
        ASSERT_TRUE(MovieFixtures::ffmpegMovie(path, movieFirst));
        // Taken before the edits and compared after them: wrong offsets would give other frames
        // even where the texts read well.
        const QByteArray frames = MovieFixtures::frameDigests(path);
        // Two failed runs would give two empty results, which compare as equal.
        ASSERT_FALSE(frames.isEmpty());
        InfoEditWindow w;
        show(*w.list, FolderItem::fromPath(path));
        ASSERT_EQ(w.list->geditable(), "QTUD");

        // ffmpeg wrote the title and the comment (as '©cmt' and '©des') under the undetermined
        // language, not region 0: the rows edited here are ones it left empty, so each type keeps
        // one item.
        w.open(140);
        EXPECT_EQ(w.field->Text(), "");
        w.typeAndLeave(QString::fromUtf8("© 2026 Café"));
        w.open(135);
        w.typeAndLeave(QString::fromUtf8("Zoë"));

        EXPECT_EQ(w.list->Cell(w.rowOf(140), 1), QString::fromUtf8("© 2026 Café"));
        EXPECT_EQ(w.list->Cell(w.rowOf(135), 1), QString::fromUtf8("Zoë"));
        const QJsonObject exif = exiftoolAllUserData(path);
        EXPECT_EQ(exif["UserData:Copyright"].toString(), QString::fromUtf8("© 2026 Café"));
        EXPECT_EQ(exif["UserData:Artist"].toString(), QString::fromUtf8("Zoë"));
        // The texts ffmpeg wrote are still there, beside the two that were added.
        EXPECT_EQ(exif["UserData:Title"].toString(), "Original");
        EXPECT_EQ(exif["UserData:Comment"].toString(), "Kept");
        const Fixtures::ToolResult validate = Fixtures::runTool("exiftool", {"-j", "-validate", "-warning", "-a", path});
        const QJsonObject checked = QJsonDocument::fromJson(validate.out).array().at(0).toObject();
        EXPECT_EQ(checked["Validate"].toString(), "OK") << validate.out.constData();
        EXPECT_EQ(MovieFixtures::frameDigests(path), frames);

        // Shown again, the list reads what was written.
        show(*w.list, FolderItem::fromPath(path));
        EXPECT_EQ(valueOf(area(*w.list), 140), QString::fromUtf8("© 2026 Café"));
    }
}

// An edit goes to the movie it began on, even when the list shows another by the time the field
// closes; a text Mac Roman cannot hold in region 0 is refused with the alert, the row shows its
// text again and the movie stays byte for byte.
TEST_F(UserDataRowsTest, AMovieEditGoesToItsOwnMovieOrIsRefusedWhole)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    UserDataRows::installWriters();
    // Records alerts in place of showing them, so the test can count and read them.
    RecordingAlertPresenter alerts;
    const FolderItem first = movie("first.mov", movieTexts("Harbour"));
    const FolderItem second = movie("second.mov", movieTexts("Fjord"));
    const QString secondSha = Fixtures::sha256Of(second.path());
    InfoEditWindow w;
    show(*w.list, first);

    w.open(130);
    // The list moves on to the second movie while the field is still open over the first one's
    // title.
    w.list->setEinfof(second);
    w.typeAndLeave("Quay");
    EXPECT_TRUE(alerts.alerts.isEmpty());
    EXPECT_EQ(MovieFixtures::exiftoolUserData(first.path())["Title"].toString(), "Quay");
    EXPECT_EQ(Fixtures::sha256Of(second.path()), secondSha);

    // The list still points to the second movie, so the first is shown again before the next edit.
    show(*w.list, first);
    // Taken after the successful edit: the refused one must leave the file as "Quay" made it.
    const QString firstSha = Fixtures::sha256Of(first.path());
    w.open(130);
    w.typeAndLeave(QString::fromUtf8("Łódź"));
    // An ASSERT, because the next line reads the first alert.
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_TRUE(alerts.alerts[0].message.startsWith("The user data of the item 'first.mov' couldn't be saved, "))
        << alerts.alerts[0].message.toStdString();
    EXPECT_EQ(w.list->Cell(w.rowOf(130), 1), "Quay");
    EXPECT_EQ(Fixtures::sha256Of(first.path()), firstSha);
}

// The region menu of the "QT userdata" header offers the named regions in code order; the one
// chosen shows that region's texts, and an edit then goes into that region only.
TEST_F(UserDataRowsTest, TheRegionMenuShowsAndEditsAnotherRegion)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    UserDataRows::installWriters();
    // The index is the region code, 0 to 54. Codes without a name have an empty entry, such as 26;
    // the menu leaves those out and so offers 45.
    ASSERT_EQ(InfoListLinks::EEQTLanguageCode.size(), 55);
    EXPECT_EQ(InfoListLinks::EEQTLanguageCode[2], "02 Britain");
    EXPECT_EQ(InfoListLinks::EEQTLanguageCode[26], "");
    // The menu is reached through this global hook. It is set to null again right after the click,
    // so it does not outlive the test.
    InfoListLinks::HCQTLanguage = &QTLanguages::HCQTLanguage;
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    // The answer has to be ready before the click, because the menu is answered while CellClick
    // runs.
    chooser.answerWithPath({"02 Britain"});
    const FolderItem clip = movie("clip.mov", movieTexts("Harbour"));
    InfoEditWindow w;
    show(*w.list, clip);
    ASSERT_EQ(valueOf(area(*w.list), 130), "Harbour");

    // The click on the header's value opens the menu at once.
    int header = -1;
    for (int row = 0; row < w.list->ListCount(); ++row) {
        if (w.list->Cell(row, 0) == "QT userdata")
            header = row;
    }
    ASSERT_GE(header, 0);
    w.list->CellClick(header, 1, 5, 5);
    InfoListLinks::HCQTLanguage = nullptr;

    ASSERT_EQ(chooser.showings().size(), 1u);
    const QStringList offered = chooser.lastTexts();
    EXPECT_EQ(offered.size(), 45);
    EXPECT_EQ(offered.first(), "00 US");
    EXPECT_EQ(offered.last(), "54 Thailand");
    // The click alone changes the region and refills the rows; show() is not called again.
    EXPECT_EQ(QTLcode, 2);
    EXPECT_EQ(valueOf(area(*w.list), 130), "Hafen");

    w.open(130);
    w.typeAndLeave("Port");
    // The edit went into region 2 only: exiftool lists that text as Title-de, and the title of
    // region 0 is unchanged.
    const QJsonObject exif = MovieFixtures::exiftoolUserData(clip.path());
    EXPECT_EQ(exif["Title"].toString(), "Harbour");
    EXPECT_EQ(exif["Title-de"].toString(), "Port");
}


// The header's label names the region the rows show and an edit goes to: a region chosen whose
// rows read as the old one's (empty in both, or the same texts) still shows its own name on
// the screen, and a Description typed then is written under the chosen region's code.
TEST_F(UserDataRowsTest, TheRegionLabelOnTheScreenNamesTheRegionChosen)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    UserDataRows::installWriters();
    const struct {
        const char* name;
        int from, to;
        QStringList written;     // exiftool's tags that read the Description then typed
    } cases[] = {
        // exiftool names a text of a single other language also without the language.
        {"05 Netherlands to 03 Germany, both empty", 5, 3, {"UserData_des", "UserData_des-it"}},
        {"05 Netherlands to 00 US, where the texts are", 5, 0, {"UserData_des"}},
    };
    // The movie has just a title in region 0 and no Description, so a tag that reads "Quay" at the
    // end can only come from the edit.
    QJsonArray onlyInRegion0;
    onlyInRegion0.append(QJsonArray{"nam", 0, "Harbour"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the movie is shown, as its texts are read for this region.
        QTLcode = c.from;
        const FolderItem clip = movie(QStringLiteral("clip%1.mov").arg(c.to), onlyInRegion0);
        InfoEditWindow w;
        show(*w.list, clip);
        int header = -1;
        for (int row = 0; row < w.list->ListCount(); ++row) {
            if (w.list->Cell(row, 0) == "QT userdata")
                header = row;
        }
        ASSERT_GE(header, 0);
        // What the window shows on the screen where the label stands, as painted last.
        const QRect label = w.list->cellRect(header, 1).translated(w.list->viewport()->mapTo(&w.window, QPoint()));
        // Takes the pixels from the screen instead of having the list draw itself, which would
        // hide a cell that was never repainted. processEvents lets the pending painting happen
        // first.
        const auto onScreen = [&] {
            QCoreApplication::processEvents();
            return w.window.screen()->grabWindow(w.window.winId(), label.x(), label.y(), label.width(), label.height())
                .toImage();
        };
        const QImage before = onScreen();

        // Stands in for the menu and answers at once with the region. It refers to this pass's
        // case and is taken out right after the click.
        InfoListLinks::HCQTLanguage = [&](const QPoint&) { return c.to; };
        w.list->CellClick(header, 1, 5, 5);
        InfoListLinks::HCQTLanguage = nullptr;
        ASSERT_EQ(QTLcode, c.to);
        const QImage after = onScreen();
        EXPECT_NE(after, before);
        // The screen must show what the cell looks like when freshly drawn. The two images may
        // differ in pixel format, so one is converted before they are compared.
        EXPECT_EQ(after, w.list->viewport()->grab(w.list->cellRect(header, 1)).toImage().convertToFormat(after.format()));

        w.open(131);
        w.typeAndLeave("Quay");
        const QJsonObject tags = MovieFixtures::exiftoolUserData(clip.path());
        QStringList written;
        // Gathers all tags that hold the typed text, so one written under a wrong region would
        // show up too.
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            if (it.value().toString() == "Quay")
                written.append(it.key());
        }
        written.sort();
        EXPECT_EQ(written, c.written) << QJsonDocument(tags).toJson().constData();
    }
    QTLcode = 0;
}
}

// A movie's size, duration and media types stand in rows 12 to 14 under the movie's labels,
// read with the rest of its metadata, and agree with ffprobe; a picture keeps its own rows.
TEST_F(UserDataRowsTest, AMoviesFactsAreWhatFfprobeReads)
{
    if (!MovieFixtures::hasMovieTools())
        GTEST_SKIP() << "ffmpeg, ffprobe or exiftool is not installed";
    // How ffprobe names the kinds of stream the movie's media types give.
    const QMap<QString, QString> kinds{{"video", "Video"}, {"audio", "Sound"}, {"subtitle", "Text"}, {"data", "TimeCode"}};
    for (const bool movieFirst : {false, true}) {
        SCOPED_TRACE(movieFirst ? "+faststart" : "movie last");
        const QString path = workPath(movieFirst ? "first.mov" : "last.mov");
        ASSERT_TRUE(MovieFixtures::ffmpegMovie(path, movieFirst));
        const Fixtures::ToolResult probed = Fixtures::runTool(
            "ffprobe", {"-v", "error", "-show_format", "-show_streams", "-of", "json", path});
        ASSERT_EQ(probed.exitCode, 0) << probed.err.constData();
        const QJsonObject probe = QJsonDocument::fromJson(probed.out).object();
        QStringList media;
        QString size;
        for (const QJsonValue& value : probe["streams"].toArray()) {
            const QJsonObject stream = value.toObject();
            // A kind of stream that is not in the map keeps ffprobe's own name and would then fail
            // the comparison.
            media.append(kinds.value(stream["codec_type"].toString(), stream["codec_type"].toString()));
            if (stream["codec_type"].toString() == QLatin1String("video"))
                size = QStringLiteral("%1 x %2 px").arg(stream["width"].toInt()).arg(stream["height"].toInt());
        }
        // Both lists are sorted, as the order of the streams does not count.
        media.sort();

        InfoListbox list;
        // The list is not opened here: only the values by field id are compared, and they need no
        // rows.
        show(list, FolderItem::fromPath(path));
        EXPECT_EQ(list.EEInfo()[12], size);
        // "hh:mm:ss.ff" and a carriage return, to the hundredth of ffprobe's seconds.
        const QStringList clock = list.EEInfo()[13].chopped(1).split(QLatin1Char(':'));
        ASSERT_EQ(clock.size(), 3) << list.EEInfo()[13].toStdString();
        EXPECT_TRUE(list.EEInfo()[13].endsWith(QLatin1Char('\r')));
        // The last part carries the hundredths: "00:01:02.50" gives 62.5.
        const double seconds = clock[0].toInt() * 3600 + clock[1].toInt() * 60 + clock[2].toDouble();
        // Half a hundredth, the most that rounding to hundredths can be off.
        EXPECT_NEAR(seconds, probe["format"].toObject()["duration"].toString().toDouble(), 0.005);
        QStringList shown = list.EEInfo()[14].split(QStringLiteral(", "));
        // The text ends with a separator, so splitting "Video, Sound, " leaves an empty piece at
        // the end. It is checked and taken off before the comparison.
        EXPECT_EQ(shown.takeLast(), QString());
        shown.sort();
        EXPECT_EQ(shown, media);
        for (int field = 12; field <= 14; ++field) {
            const InfoCellPainting::LabelLook look = InfoCellPainting::labelLook(field, list.FileKind(), false, false, klastIPTC, klastqtud);
            EXPECT_EQ(look.kind, InfoCellPainting::LabelLook::Fixed) << field;
        }
        EXPECT_EQ(InfoCellPainting::labelLook(13, list.FileKind(), false, false, klastIPTC, klastqtud).text, "Duration");
    }

    // A picture shown after the movie has no movie facts or labels.
    InfoListbox list;
    // A new list, so that only the picture decides the file kind and the labels.
    show(list, jpeg(QStringLiteral("picture.jpg")));
    EXPECT_EQ(list.FileKind() & 0x4000, 0);
    EXPECT_NE(InfoCellPainting::labelLook(13, list.FileKind(), false, false, klastIPTC, klastqtud).text, "Duration");
}
