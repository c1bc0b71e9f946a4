#include "text/RtfEditField.h"

#include "metadata/support/WriteRefusal.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "items/FolderItem.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/ProgressWindow.h"
#include "text/StyledTextFile.h"
#include "text/TextbarLink.h"
#include "text/Textsaver.h"
#include "text/support/LetterRtfParser.h"
#include "text/Textmodul.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QXmlStreamReader>
#include <QTextBlock>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A text bar that keeps what the field told it.
class RecordingBar : public QWidget, public TextbarLink {
public:
    void showBar() override { shown = true; }
    void hideBar() override { shown = false; }
    void setView(Textworks_i* v) override { view = v; }
    void EnableElements(const QString& k) override { kind = k; }
    void setAttributes(int, bool, bool, bool, bool, bool, bool, const QColor&, const QString&, bool c) override
    {
        changed = c;
    }
    bool shown = false;
    Textworks_i* view = nullptr;
    QString kind = QStringLiteral("never set");
    bool changed = false;
};

class RtfEditFieldTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        field = std::make_unique<RtfEditField>(&window);
    }
    void TearDown() override
    {
        field.reset();
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name, const QByteArray& bytes)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), bytes));
        return FolderItem::fromPath(workPath(name));
    }

    // Runs the queued chunks until the load ends; the result it ended with.
    int finish()
    {
        QSignalSpy done(field.get(), &RtfEditField::loadFinished);
        if (field->loading()) {
            EXPECT_TRUE(done.wait(20000));
        }
        return done.isEmpty() ? -99999 : done.first().first().toInt();
    }

    // The page LibreOffice's HTML export makes of name, a file of the scratch folder, written with
    // its pictures into the folder "office".
    QString officePage(const QString& name)
    {
        const QString outdir = workPath("office");
        QDir(outdir).removeRecursively();
        const Fixtures::ToolResult office = Fixtures::runTool(
            "soffice", {QStringLiteral("-env:UserInstallation=file://") + workPath("office-profile"), "--headless",
                        "--convert-to", "html:HTML (StarWriter)", "--outdir", outdir, workPath(name)},
            {}, 180000);
        EXPECT_EQ(office.exitCode, 0) << office.err.toStdString();
        return QString::fromUtf8(Fixtures::readFile(outdir + "/" + QFileInfo(name).completeBaseName() + ".html"));
    }

    // Read back here, not by a program started for it: Qt starts a child as a vfork sharing our
    // memory until its exec, and under the thread checker what the child's interceptors record
    // there lands in our own record; a lock the loader's thread held then was lost, and the
    // loader's next hand-over under it was reported as a race.
    static bool sameBytes(const QString& path, const QByteArray& expected)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll() == expected;
    }

    QWidget window;
    RecordingBar bar;
    CountingBeep beeps;
    RecordingAlertPresenter alerts;
    std::unique_ptr<RtfEditField> field;
};

// Lines of letters with LF ends, size bytes long.
QByteArray lines(qsizetype size)
{
    QByteArray bytes(size, 'a');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = i % 61 == 60 ? '\n' : static_cast<char>('a' + i % 26);
    return bytes;
}

TEST_F(RtfEditFieldTest, ReadsTheDataForkInChunksUpToTheLimit)
{
    struct Case {
        const char* name;
        int limit;
        qsizetype size;
        int result;
        QList<qint64> chunks;
        bool readOnly;
        QString barKind;
    };
    const QList<Case> cases{
        {"1,024 of 5,000", 1024, 5000, 1, {1024}, true, "readonly"},
        {"1,024 of 300", 1024, 300, 0, {300}, false, ""},
        {"1,000,000 of 700,000", 1000000, 700000, 0, {512000, 188000}, false, ""},
        {"all of 1,200,000", -1, 1200000, 0, {512000, 512000, 176000}, false, ""},
        {"a limit below -1 is all", -7, 1200000, 0, {512000, 512000, 176000}, false, ""},
        {"0 is all", 0, 600000, 0, {512000, 88000}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = lines(c.size);
        const FolderItem item = file("text", bytes);
        QSignalSpy chunks(field.get(), &RtfEditField::chunkLoaded);
        // The text is shown as it comes: each chunk is in the field when it is told.
        QList<qint64> shown;
        const QMetaObject::Connection watch = QObject::connect(field.get(), &RtfEditField::chunkLoaded, field.get(),
                                                               [&] { shown << field->fieldText().size(); });
        EXPECT_EQ(field->LoadstyledText(item, &bar, 0, c.limit, 2), c.result);
        EXPECT_EQ(finish(), c.result);
        QObject::disconnect(watch);
        QList<qint64> sizes;
        QList<qint64> read;
        for (const QList<QVariant>& chunk : chunks) {
            sizes << chunk.first().toLongLong();
            read << sizes.last() + (read.isEmpty() ? 0 : read.last());
        }
        EXPECT_EQ(sizes, c.chunks);
        EXPECT_EQ(shown, read);
        EXPECT_EQ(field->isReadOnly(), c.readOnly);
        EXPECT_EQ(bar.kind, c.barKind);
        EXPECT_EQ(field->notLoadedCompletely(), c.result == 1);
        EXPECT_EQ(field->fieldText().toLatin1(), bytes.left(c.limit > 0 ? c.limit : c.size));
        EXPECT_FALSE(field->checkSave());
    }
}

// Lines of 60 letters ending in eol, then letters up to size bytes: what follows starts at size.
QByteArray filler(qsizetype size, const QByteArray& eol)
{
    const QByteArray line = QByteArray(60, 'a') + eol;
    QByteArray bytes;
    while (bytes.size() + line.size() <= size)
        bytes += line;
    return bytes + QByteArray(size - bytes.size(), 'a');
}

TEST_F(RtfEditFieldTest, SavesAnEditWithTheLineEndsAndEncodingItWasReadWith)
{
    // The first chunk ends after byte 511,999.
    const qsizetype cut = RtfEditField::kChunkBytes - 1;
    struct Case {
        const char* name;
        QByteArray bytes;
        TextDecoding::LineEnd lineEnd;
        TextDecoding::Encoding encoding;
    };
    const QList<Case> cases{
        {"LF", "one\ntwo\n\nthree", TextDecoding::LineEnd::LF, TextDecoding::Encoding::Utf8},
        {"CR", "one\rtwo\r\rthree\r", TextDecoding::LineEnd::CR, TextDecoding::Encoding::Utf8},
        {"CRLF", "one\r\ntwo\r\n\r\nthree", TextDecoding::LineEnd::CRLF, TextDecoding::Encoding::Utf8},
        {"Mac Roman", "Caf\x8E\rna\xBFve\r", TextDecoding::LineEnd::CR, TextDecoding::Encoding::MacRoman},
        {"UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC\n", TextDecoding::LineEnd::LF, TextDecoding::Encoding::Utf8},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBFone\n", TextDecoding::LineEnd::LF, TextDecoding::Encoding::Utf8},
        {"CRLF cut between chunks", filler(cut, "\r\n") + "\r\nb\r\n", TextDecoding::LineEnd::CRLF, TextDecoding::Encoding::Utf8},
        {"UTF-8 character cut between chunks", filler(cut, "\n") + "\xC3\xA9\n", TextDecoding::LineEnd::LF,
         TextDecoding::Encoding::Utf8},
        {"Mac Roman met in the second chunk", filler(cut, "\r") + "x\r\x8E\r", TextDecoding::LineEnd::CR,
         TextDecoding::Encoding::MacRoman},
        {"a whole file ending inside a character", "ab\n\xC3", TextDecoding::LineEnd::LF,
         TextDecoding::Encoding::MacRoman},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FolderItem item = file("text", c.bytes);
        ASSERT_EQ(field->LoadstyledText(item, &bar, 0, -1, 2), 0);
        ASSERT_EQ(finish(), 0);
        EXPECT_EQ(field->lineEnd(), c.lineEnd);
        EXPECT_EQ(field->encoding(), c.encoding);
        field->setFocus();
        QTest::keyClicks(field.get(), "X");
        EXPECT_TRUE(field->checkSave());
        EXPECT_TRUE(bar.changed);
        ASSERT_EQ(field->save(), 0);
        EXPECT_FALSE(field->checkSave());
        EXPECT_TRUE(sameBytes(workPath("text"), "X" + c.bytes));
    }
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(RtfEditFieldTest, WhatDidNotLoadWholeIsNeverSaved)
{
    const QByteArray bytes = lines(5000);
    const FolderItem item = file("text", bytes);
    struct Case {
        const char* name;
        std::function<int()> load;
    };
    const QList<Case> cases{
        {"cut at the limit", [&] { return field->LoadstyledText(item, &bar, 0, 1024, 2); }},
        {"a raw display cut at the limit", [&] { return field->showraw(item, &bar, false, 1024, 3); }},
        {"still loading", [&] { return field->LoadstyledText(item, &bar, 0, -1, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.load();
        if (QString(c.name) != "still loading")
            finish();
        field->haschanged();
        EXPECT_NE(field->save(), 0);
        EXPECT_TRUE(sameBytes(workPath("text"), bytes));
        finish();
    }

    // An emptied text is not written over the file.
    ASSERT_EQ(field->LoadstyledText(item, &bar, 0, -1, 2), 0);
    finish();
    field->selectAll();
    QTest::keyClick(field.get(), Qt::Key_Delete);
    EXPECT_TRUE(field->checkSave());
    EXPECT_NE(field->save(), 0);
    EXPECT_TRUE(sameBytes(workPath("text"), bytes));
}

TEST_F(RtfEditFieldTest, AForkThatDoesNotOpenGivesAnErrorAndAReadOnlyViewThatIsNotSaved)
{
    const FolderItem folder = FolderItem::fromPath(workPath("folder"));
    ASSERT_TRUE(QDir().mkpath(workPath("folder")));
    const int result = field->showraw(folder, &bar, false, -1, 3);
    EXPECT_NE(result, 0);
    EXPECT_NE(result, 1);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(bar.kind, "readonly");
    EXPECT_TRUE(field->fieldText().startsWith("The file seems to contain no data in the datafork!"));
    field->haschanged();
    EXPECT_NE(field->save(), 0);

    EXPECT_EQ(field->LoadstyledText(FolderItem::fromPath(workPath("missing")), &bar, 0, -1, 2), -77777);
}

TEST_F(RtfEditFieldTest, ASecondDisplayDuringAChunkedLoadLeavesNothingOfTheFirst)
{
    const FolderItem first = file("first", lines(1200000));
    const FolderItem second = file("second", "bbb\n");
    QSignalSpy chunks(field.get(), &RtfEditField::chunkLoaded);
    ASSERT_EQ(field->LoadstyledText(first, &bar, 0, -1, 2), 0);
    ASSERT_TRUE(chunks.wait(20000));
    ASSERT_TRUE(field->loading());
    // The second display comes in among the events between two chunks.
    ASSERT_EQ(field->LoadstyledText(second, &bar, 0, -1, 2), 0);
    EXPECT_EQ(finish(), 0);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(field->fieldText(), "bbb\n");
    EXPECT_EQ(chunks.size(), 2);
    EXPECT_EQ(field->getMyf().path(), second.path());
}

// A long document is not freed while the next display waits: the field is empty at once with a
// document of its own, the old one is emptied a slice at a time between later events, and the
// text shown next is edited and saved as ever.
TEST_F(RtfEditFieldTest, ALongDocumentIsFreedBetweenEventsAfterTheFieldMovesOn)
{
    const QByteArray longText = lines(300000);
    const FolderItem next = file("next", "abc\n");
    const FolderItem nextRtf = file("next.rtf", "{\\rtf1\\ansi abc}");
    struct Case {
        const char* name;
        std::function<void()> moveOn;
        QString shown;
    };
    const QList<Case> cases{
        {"the next text shown", [&] { field->LoadstyledText(next, &bar, 0, -1, 2); }, "abc\n"},
        {"the field hidden", [&] { field->hide(); }, ""},
        {"an RTF document shown", [&] { field->loadRTF(nextRtf, &bar, nullptr, -1); }, "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(field->LoadstyledText(file("long", longText), &bar, 0, -1, 2), 0);
        ASSERT_EQ(finish(), 0);
        const QPointer<QTextDocument> old = field->document();
        const int length = old->characterCount();
        int slices = 0;
        QObject::connect(old, &QTextDocument::contentsChange, [&](int, int removed, int) { slices += removed > 0; });
        QSignalSpy imported(field.get(), &RtfEditField::importEnded);
        c.moveOn();
        ASSERT_TRUE(old);
        EXPECT_NE(field->document(), old.data());
        EXPECT_EQ(old->characterCount(), length);
        EXPECT_EQ(slices, 0);
        EXPECT_LT(field->document()->characterCount(), 10);
        if (field->loading())
            finish();
        if (field->importing()) {
            ASSERT_TRUE(imported.wait(20000));
        }
        QElapsedTimer waited;
        waited.start();
        while (old && waited.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(old);
        EXPECT_GT(slices, 1);
        EXPECT_EQ(field->retiredDocuments().held(), 0u);
        EXPECT_EQ(field->fieldText(), c.shown);
    }

    // The field's own document after a long one takes an edit and saves it.
    ASSERT_EQ(field->LoadstyledText(file("long", longText), &bar, 0, -1, 2), 0);
    ASSERT_EQ(finish(), 0);
    ASSERT_EQ(field->LoadstyledText(next, &bar, 0, -1, 2), 0);
    ASSERT_EQ(finish(), 0);
    field->setFocus();
    QTest::keyClicks(field.get(), "X");
    EXPECT_TRUE(field->checkSave());
    EXPECT_TRUE(bar.changed);
    EXPECT_TRUE(field->MundoPossible());
    ASSERT_EQ(field->save(), 0);
    EXPECT_TRUE(sameBytes(workPath("next"), "Xabc\n"));
}

TEST_F(RtfEditFieldTest, UndoBackToTheLoadedTextClearsTheChangedFlag)
{
    const FolderItem item = file("text", "abc\n");
    field->LoadstyledText(item, &bar, 0, -1, 2);
    finish();
    EXPECT_FALSE(field->MundoPossible());
    field->setFocus();
    QTest::keyClicks(field.get(), "XY");
    EXPECT_TRUE(field->checkSave());
    while (field->MundoPossible())
        field->Mundo();
    EXPECT_EQ(field->fieldText(), "abc\n");
    EXPECT_FALSE(field->checkSave());
    EXPECT_FALSE(bar.changed);
    field->Mredo();
    EXPECT_TRUE(field->checkSave());

    // A style change alone is a change too; null forgets it and keeps the text.
    ASSERT_EQ(field->save(), 0);
    field->selectAll();
    field->mtogglebold();
    field->haschanged();
    EXPECT_TRUE(field->checkSave());
    field->null();
    EXPECT_FALSE(field->checkSave());
    EXPECT_EQ(field->fieldText(), "XYabc\n");
}

// The runs of the 'styl' resource in a sidecar as another reader finds them: "start face" each.
constexpr const char* kStylRuns = R"(
import base64, json, struct, subprocess, sys
fork = json.loads(subprocess.run(['python3', sys.argv[1], 'read', sys.argv[2]], capture_output=True,
                                 check=True).stdout)
for r in fork.get('resources', []):
    if r['type'] == 'styl':
        data = base64.b64decode(r['data'])
        count, = struct.unpack_from('>h', data, 0)
        runs = [struct.unpack_from('>ihhhBxh3H', data, 2 + 20 * i) for i in range(count)]
        print(r['id'], ' '.join('%d:%d' % (run[0], run[4]) for run in runs))
)";

// Styles the user gave a text file go beside it as 'styl' 128 and come back when it is shown
// again; a text only typed in, or styled and put back, gets none.
TEST_F(RtfEditFieldTest, StylesGivenToATextFileAreSavedBesideIt)
{
    struct Case {
        const char* name;
        int bolds;           // how often "word" is made bold or plain again
        QByteArray runs;     // what the outside reader finds, empty for no 'styl' resource
    };
    const Case cases[] = {
        {"bold", 1, "128 0:0 4:1 8:0\n"},
        {"bold taken back", 2, ""},
        {"typed only", 0, ""},
    };
    const QString script = Fixtures::sourceDir() + "/tests/platform/support/appledouble.py";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(workPath("._note.txt"));
        const FolderItem item = file("note.txt", "one word here\n");
        ASSERT_EQ(field->LoadstyledText(item, &bar, 0, -1, 2), 0);
        ASSERT_EQ(finish(), 0);
        QTextCursor word(field->document());
        word.setPosition(4);
        word.setPosition(8, QTextCursor::KeepAnchor);
        field->setTextCursor(word);
        for (int i = 0; i < c.bolds; ++i) {
            field->mtogglebold();
            field->haschanged();
        }
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field.get(), "X");
        ASSERT_EQ(field->save(), 0);
        EXPECT_EQ(Fixtures::readFile(workPath("note.txt")), "one word here\nX");
        // A save may leave a sidecar for the file's dates; styles are in it only when given.
        if (QFile::exists(workPath("._note.txt"))) {
            const Fixtures::ToolResult read = Fixtures::runTool("python3", {"-c", kStylRuns, script, workPath("._note.txt")});
            ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
            EXPECT_EQ(read.out, c.runs);
        } else {
            EXPECT_TRUE(c.runs.isEmpty());
        }
        if (c.runs.isEmpty())
            continue;
        // Shown again, the file has its bold.
        QTextDocument shown;
        ASSERT_EQ(StyledTextFile::load(item, shown), 0);
        QTextCursor inside(&shown);
        inside.setPosition(6);
        EXPECT_EQ(inside.charFormat().fontWeight(), QFont::Bold);
        inside.setPosition(2);
        EXPECT_NE(inside.charFormat().fontWeight(), QFont::Bold);
    }
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

// "Reload" in the save question of an ASCII display reads the file again up to the ASCII
// limit, which counts bytes.
TEST_F(RtfEditFieldTest, AnAsciiDisplayReloadedFromTheSaveQuestionStopsAtTheAsciiLimit)
{
    const int savedLimit = Masse::ELAsciilength;
    const bool savedEditing = Masse::EallowAsciiEditing;
    auto restore = qScopeGuard([savedLimit, savedEditing] {
        Masse::ELAsciilength = savedLimit;
        Masse::EallowAsciiEditing = savedEditing;
    });
    Masse::EallowAsciiEditing = true;
    const QByteArray bytes = lines(5000);
    const FolderItem item = file("data.bin", bytes);
    ASSERT_EQ(field->showAscii(item, &bar, false, -1, 5), 0);
    ASSERT_EQ(finish(), 0);
    Masse::ELAsciilength = 1024;
    field->setFocus();
    QTest::keyClicks(field.get(), "X");
    alerts.answers = {3};
    EXPECT_EQ(field->save(), Textsaver::kReloadAscii);
    EXPECT_EQ(finish(), 1);
    EXPECT_EQ(field->fieldText().toLatin1(), bytes.left(1024));
    EXPECT_TRUE(field->notLoadedCompletely());
    EXPECT_EQ(Fixtures::readFile(workPath("data.bin")), bytes);
}

// The field may go while its menu or what the menu chose is up (a presentation that ends under
// them): its menu goes with it, and nothing of it is touched after (the sanitizers watch).
TEST_F(RtfEditFieldTest, AFieldThatGoesWhileItsMenuOrTheChosenCommandIsUpIsNotTouchedAfter)
{
    class GoingPresenter : public RecordingAlertPresenter {
    public:
        void inform(const QString& message) override
        {
            RecordingAlertPresenter::inform(message);
            delete host;
        }
        QPointer<QWidget> host;
    };
    for (const bool inTheMenu : {true, false}) {
        SCOPED_TRACE(inTheMenu ? "while the menu is open" : "while Open URL's alert is up");
        GoingPresenter alerts;
        auto* host = new QWidget;
        auto* going = new RtfEditField(host);
        going->setPlainText(QStringLiteral("nowhere"));
        going->selectAll();
        host->show();
        alerts.host = host;
        const QPointer<RtfEditField> guard(going);
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            if (inTheMenu) {
                delete alerts.host;
                return;
            }
            for (QAction* action : menu->actions())
                if (action->text() == QLatin1String("Open URL"))
                    menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), going->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(going->viewport(), &event);
        EXPECT_TRUE(guard.isNull());
        EXPECT_EQ(alerts.messages.size(), inTheMenu ? 0 : 1);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(RtfEditFieldTest, KeysAndCaseKeepTheSelection)
{
    const FolderItem item = file("text", "one two three\n");
    field->LoadstyledText(item, &bar, 0, -1, 2);
    finish();
    field->setFocus();
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
    field->setcase("Uppercase");
    EXPECT_EQ(field->fieldText(), "one TWO three\n");
    EXPECT_EQ(field->textCursor().selectionStart(), 4);
    EXPECT_EQ(field->textCursor().selectionEnd(), 7);
    field->setcase("Sideways");
    EXPECT_EQ(field->fieldText(), "one TWO three\n");

    // Ctrl+X cuts: the clipboard gets the selection.
    QApplication::clipboard()->clear();
    QTest::keyClick(field.get(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "TWO");
    EXPECT_EQ(field->fieldText(), "one  three\n");
}

TEST_F(RtfEditFieldTest, TheShownViewIsCurrentUntilAnyViewIsHiddenOrDestroyed)
{
    const FolderItem item = file("text", "abc\n");
    auto other = std::make_unique<RtfEditField>(&window);
    field->LoadstyledText(item, &bar, 0, -1, 2);
    finish();
    EXPECT_EQ(Textmodul::ECurrEditOrWastefield, field.get());
    EXPECT_TRUE(bar.shown);
    EXPECT_EQ(bar.view, field.get());
    other->LoadstyledText(item, nullptr, 0, -1, 2);
    EXPECT_EQ(Textmodul::ECurrEditOrWastefield, other.get());
    field->hide();
    EXPECT_EQ(Textmodul::ECurrEditOrWastefield, nullptr);
    EXPECT_FALSE(bar.shown);
    EXPECT_TRUE(field->fieldText().isEmpty());
    other->LoadstyledText(item, nullptr, 0, -1, 2);
    field.reset();
    EXPECT_EQ(Textmodul::ECurrEditOrWastefield, nullptr);
}

TEST_F(RtfEditFieldTest, AReadOnlyAskedForDuringALoadHoldsAfterIt)
{
    const FolderItem item = file("text", lines(700000));
    field->LoadstyledText(item, nullptr, 0, -1, 2);
    field->setReadOnly(true);
    EXPECT_EQ(finish(), 0);
    EXPECT_TRUE(field->isReadOnly());
}

TEST_F(RtfEditFieldTest, LoadingTheRestReadsTheWholeFileTheWayItWasShown)
{
    QList<int> marker;
    PreviewViews::Mdrawwarnpoint = [&](int result) { marker << result; };
    auto unset = qScopeGuard([] { PreviewViews::Mdrawwarnpoint = nullptr; });
    const QByteArray bytes = lines(5000);
    const FolderItem item = file("text", bytes);
    struct Case {
        const char* name;
        std::function<int()> show;
        int kind;
    };
    const QList<Case> cases{
        {"text file", [&] { return field->LoadstyledText(item, &bar, 0, 1024, 2); }, 2},
        {"raw text", [&] { return field->showraw(item, &bar, false, 1024, 3); }, 3},
        {"ASCII", [&] { return field->showAscii(item, &bar, false, 1024, 5); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        marker.clear();
        ASSERT_EQ(c.show(), 1);
        finish();
        EXPECT_EQ(field->Loadremaining(item), 0);
        EXPECT_EQ(finish(), 0);
        EXPECT_EQ(marker.value(marker.size() - 1), 0);
        EXPECT_EQ(field->textType(), c.kind);
        EXPECT_EQ(field->fieldText().toLatin1(), bytes);
        EXPECT_FALSE(field->notLoadedCompletely());
    }
    // An RTF view leaves it to the caller.
    field->loadRTF(item, &bar, nullptr, -1);
    const QString shown = field->fieldText();
    EXPECT_EQ(field->Loadremaining(item), 6);
    EXPECT_EQ(field->fieldText(), shown);
}

}

namespace {

// An RTF document of size bytes: letters with a line end now and then.
QByteArray rtfBytes(qsizetype size)
{
    QByteArray bytes = lines(size);
    bytes.replace(0, 6, "{\\rtf1");
    bytes[size - 1] = '}';
    return bytes;
}

}

TEST_F(RtfEditFieldTest, AnRtfDocumentCutAtTheLimitStaysReadOnlyAndIsNeverSavedUntilTheRestIsIn)
{
    const QByteArray bytes = rtfBytes(5000);
    const FolderItem item = file("doc.rtf", bytes);
    field->setParserFactory([] { return std::make_unique<LetterRtfParser>(); });
    struct Case {
        const char* name;
        int limit;
        int result;
        qsizetype shown;
    };
    // The limit counts what follows the header, here the opening "{\\rtf1".
    const QList<Case> cases{
        {"cut at 1,024", 1024, 1, 1030},
        {"exactly as long as the limit", 5000, 0, 5000},
        {"the text one byte longer than it", 4993, 1, 4999},
        {"no limit", -1, 0, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        QSignalSpy ended(field.get(), &RtfEditField::importEnded);
        EXPECT_EQ(field->loadRTF(item, &bar, nullptr, c.limit), c.result);
        // Read-only while the import runs, whatever its end will be.
        EXPECT_TRUE(field->isReadOnly());
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_EQ(field->fieldText().toLatin1(), bytes.left(c.shown));
        EXPECT_EQ(field->textCursor().position(), 0);
        const bool cut = c.result == 1;
        EXPECT_EQ(field->isReadOnly(), cut);
        EXPECT_EQ(field->notLoadedCompletely(), cut);
        EXPECT_EQ(bar.kind, cut ? QStringLiteral("readonly") : QString());
        EXPECT_FALSE(field->checkSave());
        if (cut) {
            field->haschanged();
            EXPECT_EQ(field->save(), -1);
            ASSERT_EQ(alerts.alerts.size(), 1);
            EXPECT_EQ(alerts.alerts.first().message,
                      "The text did not load completely. To load the text, click on the \"Load Text\" button");
            // In-process: the loader's thread may still be winding down, and a process started
            // now would be a fork of a threaded program, which the thread checker cannot follow.
            EXPECT_EQ(Fixtures::readFile(workPath("doc.rtf")), bytes);
            EXPECT_EQ(field->Loadremaining(item), 6);
        }
    }
}

TEST_F(RtfEditFieldTest, AnImportStillRunningRefusesTheSaveAndANewerLoadDropsWhatItWouldStillBring)
{
    const QByteArray bytes = rtfBytes(3000);
    const FolderItem item = file("doc.rtf", bytes);
    auto gate = std::make_shared<LetterRtfParser::Gate>();
    gate->hold = true;
    field->setParserFactory([gate] { return std::make_unique<LetterRtfParser>(gate); });
    EXPECT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
    gate->firstRun.acquire();
    EXPECT_TRUE(field->importing());
    field->haschanged();
    EXPECT_EQ(field->save(), -1);
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(alerts.alerts.first().message,
              "The RTF-data has not been processed completely. Please wait until the progrss has completed.");
    // Read here rather than by cmp: a process started while the loader's thread waits would be a
    // fork of a threaded program, which the thread checker refuses.
    EXPECT_EQ(Fixtures::readFile(workPath("doc.rtf")), bytes);

    // The second load starts as the first goes on, before the window's thread took a batch of it.
    gate->hold = false;
    const QByteArray second = rtfBytes(700);
    const FolderItem secondItem = file("second.rtf", second);
    QSignalSpy ended(field.get(), &RtfEditField::importEnded);
    gate->goOn.release();
    EXPECT_EQ(field->loadRTF(secondItem, &bar, nullptr, -1), 0);
    ASSERT_TRUE(ended.wait(20000));
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(field->fieldText().toLatin1(), second);
    EXPECT_FALSE(field->isReadOnly());
}

// The LibreOffice-made document: "Café", bold, italic, red, centred.
QByteArray cafeRtf()
{
    return Fixtures::readFile(Fixtures::sourceDir() + QStringLiteral("/tests/text/data/rtf/cafe.rtf"));
}

namespace {

// The two kinds of file the field edits and saves back, each loaded whole as a display loads it.
struct EditableKind {
    const char* name;
    QByteArray bytes;
    std::function<void(const FolderItem&)> load;
};

QList<EditableKind> editableKinds(RtfEditField& field, QWidget& bar, const std::function<int()>& finish)
{
    return {
        {"text file", lines(3000), [&field, &bar, finish](const FolderItem& item) {
             ASSERT_EQ(field.LoadstyledText(item, &bar, 0, -1, 2), 0);
             ASSERT_EQ(finish(), 0);
         }},
        {"RTF document", cafeRtf(), [&field, &bar](const FolderItem& item) {
             QSignalSpy ended(&field, &RtfEditField::importEnded);
             ASSERT_EQ(field.loadRTF(item, &bar, nullptr, -1), 0);
             ASSERT_TRUE(ended.wait(20000));
         }},
    };
}

}

TEST_F(RtfEditFieldTest, ASaveThatCannotWriteKeepsTheFileTheTextAndItsChangedFlag)
{
    for (const EditableKind& c : editableKinds(*field, bar, [this] { return finish(); })) {
        SCOPED_TRACE(c.name);
        QDir(workPath("")).removeRecursively();
        QDir().mkpath(workPath(""));
        alerts.alerts.clear();
        const FolderItem item = file("doc", c.bytes);
        auto sha256 = [this] { return Fixtures::runTool("sha256sum", {workPath("doc")}).out.left(64); };
        const QByteArray before = sha256();
        c.load(item);
        const QString loaded = field->fieldText();
        field->setFocus();
        QTest::keyClicks(field.get(), "edited ");
        {
            // The new data do not fit: every write past a few bytes fails, as on a full disk.
            WriteRefusal refusal(workPath(""));
            EXPECT_NE(field->save(), 0);
        }
        EXPECT_EQ(sha256(), before);
        ASSERT_EQ(alerts.alerts.size(), 1);
        EXPECT_EQ(alerts.alerts.first().message, "The text could not be saved! Maybe the file is locked or in use.");
        EXPECT_TRUE(field->checkSave());
        EXPECT_TRUE(bar.changed);
        EXPECT_EQ(field->fieldText(), "edited " + loaded);
        // Nothing of the attempt is left beside the file.
        EXPECT_EQ(QDir(workPath("")).entryList(QDir::Files | QDir::Hidden), QStringList{"doc"});

        ASSERT_EQ(field->save(), 0);
        EXPECT_FALSE(field->checkSave());
        EXPECT_NE(sha256(), before);
    }
}

// Another program's change made after the document was shown (an append, a copy renamed over
// it) is never overwritten unasked, whether the user saves or answers OK to the save question on
// the way to another item; kept, the edit stays in the field, saved anyway, it is the file.
// The field may go while its save yields to the window (a presentation that ends): the save
// is off, the file as it was, nothing of the field is touched after (the sanitizers watch),
// and the display that asked may go on.
TEST_F(RtfEditFieldTest, AFieldThatGoesWhileItsDocumentIsExportedForTheSaveIsNotTouchedAfter)
{
    const FolderItem item = file("doc.rtf", cafeRtf());
    auto* host = new QWidget;
    auto* going = new RtfEditField(host);
    const QPointer<RtfEditField> guard(going);
    QSignalSpy ended(going, &RtfEditField::importEnded);
    ASSERT_EQ(going->loadRTF(item, &bar, nullptr, -1), 0);
    ASSERT_TRUE(ended.wait(20000));
    going->setFocus();
    QTest::keyClicks(going, "edited ");
    ASSERT_TRUE(going->checkSave());
    alerts.answers = {1};
    QTimer::singleShot(0, [host] { delete host; });
    EXPECT_TRUE(Textmodul::checktextchanged());
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(Fixtures::readFile(workPath("doc.rtf")), cafeRtf());
}

TEST_F(RtfEditFieldTest, AnEditIsSavedOverAnotherProgramsChangeOnlyWhenTheUserSaysSo)
{
    const auto append = [this] {
        QFile other(workPath("doc"));
        ASSERT_TRUE(other.open(QIODevice::Append));
        other.write("another program's line\n");
    };
    const auto renameOver = [this] {
        ASSERT_TRUE(Fixtures::writeFile(workPath("doc.new"), "the other program's copy\n"));
        ASSERT_EQ(::rename(QFile::encodeName(workPath("doc.new")).constData(), QFile::encodeName(workPath("doc")).constData()), 0);
    };
    const struct {
        const char* name;
        std::function<void()> change;
        QList<int> keep;            // the answers that keep the other program's version
        QList<int> saveAnyway;
    } routes[] = {
        {"saved, after an append", append, {2}, {1}},
        // OK to "Do you want to save the changes...?", then the answer about the change.
        {"the save question, after a copy renamed over it", renameOver, {1, 2}, {1, 1}},
    };
    for (const EditableKind& k : editableKinds(*field, bar, [this] { return finish(); })) {
        for (const auto& route : routes) {
            SCOPED_TRACE(std::string(k.name) + ", " + route.name);
            const bool question = route.keep.size() == 2;
            QDir(workPath("")).removeRecursively();
            QDir().mkpath(workPath(""));
            alerts.alerts.clear();
            const FolderItem item = file("doc", k.bytes);
            k.load(item);
            field->setFocus();
            QTest::keyClicks(field.get(), "edited ");
            const QString edited = field->fieldText();
            route.change();
            const QByteArray theirs = Fixtures::readFile(workPath("doc"));
            const auto saveOrAsk = [&] {
                if (question)
                    Textmodul::checktextchanged();
                else
                    Textmodul::msaveTExt();
            };

            alerts.answers = route.keep;
            saveOrAsk();
            ASSERT_EQ(alerts.alerts.size(), route.keep.size());
            EXPECT_TRUE(alerts.alerts.last().message.contains("was changed on disk")) << alerts.alerts.last().message.toStdString();
            EXPECT_EQ(Fixtures::readFile(workPath("doc")), theirs);
            EXPECT_TRUE(field->checkSave());
            EXPECT_EQ(field->fieldText(), edited);

            alerts.alerts.clear();
            alerts.answers = route.saveAnyway;
            saveOrAsk();
            EXPECT_EQ(alerts.alerts.size(), route.saveAnyway.size());
            EXPECT_FALSE(field->checkSave());
            EXPECT_NE(Fixtures::readFile(workPath("doc")), theirs);
            EXPECT_TRUE(Fixtures::readFile(workPath("doc")).contains("edited"));
        }
    }
}

namespace {

// Every value of key "t" in a pandoc JSON tree, and every Str's text.
void collectPandoc(const QJsonValue& value, QStringList& types, QStringList& strings)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            collectPandoc(item, types, strings);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        types << object.value("t").toString();
        if (object.value("t").toString() == "Str")
            strings << object.value("c").toString();
        for (const QJsonValue& item : object)
            collectPandoc(item, types, strings);
    }
}

}

TEST_F(RtfEditFieldTest, AnRtfDocumentFromAnotherProgramEditedAndSavedIsReadBackByOthersWithItsStyles)
{
    const FolderItem item = file("cafe.rtf", cafeRtf());
    QSignalSpy ended(field.get(), &RtfEditField::importEnded);
    ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_TRUE(field->fieldText().contains(QString::fromUtf8("Café")));
    EXPECT_FALSE(field->isReadOnly());
    // Typed at the start, in the style there.
    field->setFocus();
    QTest::keyClicks(field.get(), "New ");
    ASSERT_EQ(field->save(), 0);
    EXPECT_FALSE(field->checkSave());
    EXPECT_TRUE(alerts.alerts.isEmpty());

    const Fixtures::ToolResult pandoc = Fixtures::runTool("pandoc", {"-f", "rtf", "-t", "json", workPath("cafe.rtf")});
    ASSERT_EQ(pandoc.exitCode, 0) << pandoc.err.toStdString();
    QStringList types;
    QStringList strings;
    collectPandoc(QJsonDocument::fromJson(pandoc.out).object().value("blocks"), types, strings);
    // pandoc keeps the text before and after an escaped character as Strs of their own.
    EXPECT_TRUE(strings.join("").contains(QString::fromUtf8("NewCafé"))) << strings.join('|').toStdString();
    EXPECT_TRUE(types.contains("Strong"));
    EXPECT_TRUE(types.contains("Emph"));

    const Fixtures::ToolResult unrtf = Fixtures::runTool("unrtf", {"--html", workPath("cafe.rtf")});
    ASSERT_EQ(unrtf.exitCode, 0);
    const QString html = QString::fromUtf8(unrtf.out);
    EXPECT_TRUE(html.contains("#ff0000", Qt::CaseInsensitive)) << unrtf.out.toStdString();
    EXPECT_TRUE(html.contains("Caf&eacute;")) << unrtf.out.toStdString();
    // Centred: unrtf writes the opening tag of an alignment set before the first text nowhere,
    // only the closing one.
    EXPECT_TRUE(html.contains("</center>")) << unrtf.out.toStdString();

    // LibreOffice, which made the document, reads its text and every style back.
    const QString profile = QStringLiteral("-env:UserInstallation=file://") + workPath("office-profile");
    const struct {
        const char* filter;
        QString file;
    } conversions[] = {
        {"txt:Text (encoded):UTF8", workPath("office/cafe.txt")},
        {"html:HTML (StarWriter)", workPath("office/cafe.html")},
    };
    for (const auto& conversion : conversions) {
        const Fixtures::ToolResult office = Fixtures::runTool(
            "soffice", {profile, "--headless", "--convert-to", conversion.filter, "--outdir", workPath("office"),
                        workPath("cafe.rtf")},
            {}, 180000);
        ASSERT_EQ(office.exitCode, 0) << office.err.toStdString();
    }
    const QString text = QString::fromUtf8(Fixtures::readFile(workPath("office/cafe.txt")));
    EXPECT_EQ(text.trimmed().remove(QChar(0xFEFF)), QString::fromUtf8("New Café"));
    const QString page = QString::fromUtf8(Fixtures::readFile(workPath("office/cafe.html")));
    for (const char* style : {"align=\"center\"", "color=\"#ff0000\"", "<b>", "<i>"})
        EXPECT_TRUE(page.contains(QLatin1String(style), Qt::CaseInsensitive)) << style << "\n" << page.toStdString();
}

TEST_F(RtfEditFieldTest, ALongExportShowsItsProgressAndCommandPeriodCancelsItKeepingTheOldFile)
{
    FakeKeyTracker keys;
    struct Case {
        const char* name;
        qsizetype characters;
        bool cancel;
        bool window;
        int result;
    };
    const QList<Case> cases{
        {"6,000 characters", 6000, false, false, 0},
        {"6,001 characters", 6001, false, true, 0},
        {"cancelled", 20000, true, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = "{\\rtf1 " + QByteArray(c.characters, 'w') + "}";
        const FolderItem item = file("long.rtf", bytes);
        QSignalSpy ended(field.get(), &RtfEditField::importEnded);
        ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
        ASSERT_TRUE(ended.wait(20000));
        ASSERT_EQ(field->fieldText().size(), c.characters);
        field->haschanged();
        if (c.cancel) {
            keys.setModifiers(Qt::ControlModifier);
            keys.press(Qt::Key_Period);
        }
        // What the window's thread sees while the export yields.
        QString title;
        bool readOnly = false;
        QTimer::singleShot(0, [&] {
            if (ProgressWindow* window = ProgressWindow::existing())
                title = window->windowTitle();
            readOnly = field->isReadOnly();
        });
        EXPECT_EQ(field->save(), c.result);
        keys.release(Qt::Key_Period);
        EXPECT_EQ(title, c.window ? "D_ExportingRTF" : "");
        EXPECT_TRUE(readOnly);
        EXPECT_FALSE(field->isReadOnly());
        EXPECT_EQ(field->checkSave(), c.cancel);
        EXPECT_EQ(Fixtures::readFile(workPath("long.rtf")) == bytes, c.cancel);
        // No temporary file is left; a save keeps the creation date in a sidecar.
        QStringList left = QDir(workPath("")).entryList(QDir::Files | QDir::Hidden);
        left.removeAll("._long.rtf");
        EXPECT_EQ(left, QStringList{"long.rtf"});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(ProgressWindow::existing(), nullptr);
    }
}

// Looking for Command-period between chunks takes in the events that waited: a display of
// another item met there stops the load under way, or the view goes with its window. The old
// load ends there instead of reading on in the job that went.
TEST_F(RtfEditFieldTest, ALoadStoppedWhileItLooksForCommandPeriodGoesNoFurther)
{
    // What the real tracker takes in while it looks: the input and the events that waited.
    class WaitingEvents : public FakeKeyTracker {
    public:
        QList<QKeyCombination> takeWaitingPresses() override
        {
            if (const auto events = std::exchange(whileTaking, {}))
                events();
            return FakeKeyTracker::takeWaitingPresses();
        }
        std::function<void()> whileTaking;
    };
    // The waiting input is taken in at most every 50 ms: the clock moves past that each time.
    FakeTimerClock clock;
    const FolderItem big = file("big", lines(1200000));
    const FolderItem other = file("other", "another item");
    for (const bool viewDeleted : {false, true}) {
        SCOPED_TRACE(viewDeleted ? "the view deleted" : "another item shown");
        WaitingEvents keys;
        clock.advance(1000);
        QPointer<RtfEditField> view = field.get();
        keys.whileTaking = [&] {
            if (viewDeleted)
                field.reset();
            else
                field->LoadstyledText(other, &bar, 0, -1, 2);
        };
        EXPECT_EQ(view->LoadstyledText(big, &bar, 0, -1, 2), 0);
        if (viewDeleted) {
            // The first look comes once the loader's first chunk is in.
            EXPECT_TRUE(QTest::qWaitFor([&] { return view.isNull(); }, 20000));
            field = std::make_unique<RtfEditField>(&window);
            continue;
        }
        EXPECT_EQ(finish(), 0);
        EXPECT_EQ(field->fieldText(), "another item");
    }
}

TEST_F(RtfEditFieldTest, WhatTheReaderLeftOutIsAskedAboutOrRefusedBeforeASave)
{
    const bool warner = Masse::ErtfWarner;
    auto restore = qScopeGuard([warner] { Masse::ErtfWarner = warner; });
    const QString unsupported = QStringLiteral("The text possibly contains unsopported elements like embedded "
                                               "images.These elements will be lost while saving. Do you want to proceed?");
    const QString unfinished = QStringLiteral("The RTF-data has not been processed completely. Please wait until the "
                                              "progrss has completed.");
    struct Case {
        const char* name;
        QByteArray bytes;
        bool warn;
        int answer;         // to the question, when one is asked
        QString asked;      // the alert, if any
        int result;
    };
    const QList<Case> cases{
        {"a section word, warned, cancelled", "{\\rtf1 Before\\sbkpage after}", true, 2, unsupported, -1},
        {"a section word, warned, saved", "{\\rtf1 Before\\sbkpage after}", true, 1, unsupported, 0},
        {"a section word, not warned", "{\\rtf1 Before\\sbkpage after}", false, 1, QString(), 0},
        {"nothing left out, warned", "{\\rtf1 Before after}", true, 1, QString(), 0},
        // Kept and written back, so nothing is asked.
        {"an object, warned", "{\\rtf1 Before{\\object data}after}", true, 1, QString(), 0},
        {"a stray closing brace ends the read", "{\\rtf1 a}} b}", false, 1, unfinished, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ErtfWarner = c.warn;
        alerts.alerts.clear();
        alerts.answers = {c.answer};
        const FolderItem item = file("doc.rtf", c.bytes);
        QSignalSpy ended(field.get(), &RtfEditField::importEnded);
        ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
        ASSERT_TRUE(ended.wait(20000));
        field->haschanged();
        EXPECT_EQ(field->save(), c.result);
        EXPECT_EQ(alerts.alerts.size(), c.asked.isEmpty() ? 0 : 1);
        EXPECT_EQ(alerts.alerts.value(0).message, c.asked);
        const QByteArray saved = Fixtures::readFile(workPath("doc.rtf"));
        EXPECT_EQ(saved == c.bytes, c.result != 0);
        EXPECT_EQ(saved.contains("{\\object data}"), c.bytes.contains("{\\object data}"));
        EXPECT_EQ(field->checkSave(), c.result != 0);
    }
}

QString rtfData(const char* name)
{
    return Fixtures::sourceDir() + QStringLiteral("/tests/text/data/rtf/") + QString::fromLatin1(name);
}

// The pictures of a saved file, as python reads their data: kind and SHA-256 of the bytes, a
// line each.
constexpr const char* kPicturesInRtf = R"(import hashlib, re, sys
text = open(sys.argv[1], 'rb').read().decode('latin-1')
for m in re.finditer(r'\\(pngblip|jpegblip)(.*?)\}', text, re.S):
    digits = re.sub(r'\s', '', re.sub(r'\\[a-z]+-?[0-9]* ?', '', m.group(2)))
    print(m.group(1), hashlib.sha256(bytes.fromhex(digits)).hexdigest())
)";

QByteArray sha256(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Pictures and a link another program wrote stay in the file through an edit and a save: python
// finds each picture's bytes, LibreOffice shows the pictures and the link.
TEST_F(RtfEditFieldTest, PicturesAndALinkInAnRtfDocumentSurviveAnEditAndASave)
{
    const QByteArray png = Fixtures::readFile(rtfData("picture.png"));
    const QByteArray jpeg = Fixtures::readFile(rtfData("picture.jpg"));
    const QByteArray pictures = "pngblip " + sha256(png) + "\njpegblip " + sha256(jpeg) + "\n";
    for (const char* name : {"pictures.rtf", "pictures-pandoc.rtf"}) {
        SCOPED_TRACE(name);
        const FolderItem item = file("letter.rtf", Fixtures::readFile(rtfData(name)));
        QSignalSpy ended(field.get(), &RtfEditField::importEnded);
        ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
        ASSERT_TRUE(ended.wait(20000));
        EXPECT_FALSE(field->fieldText().contains(QStringLiteral("89504e47")));
        // The statistics count the text alone.
        QString counted;
        Textmodul::showTextStatistics = [&counted](const QString& text) { counted = text; };
        field->showstats();
        Textmodul::showTextStatistics = nullptr;
        EXPECT_EQ(counted.simplified(), QStringLiteral("Before the picture after it. A JPEG here. A link to the example page ends."))
            << counted.toStdString();
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field.get(), " Added at the end.");
        ASSERT_EQ(field->save(), 0);
        EXPECT_TRUE(alerts.alerts.isEmpty());

        const Fixtures::ToolResult python = Fixtures::runTool("python3", {"-c", kPicturesInRtf, workPath("letter.rtf")});
        ASSERT_EQ(python.exitCode, 0) << python.err.toStdString();
        EXPECT_EQ(python.out, pictures);

        const QString page = officePage("letter.rtf");
        const QString outdir = workPath("office");
        EXPECT_EQ(page.count("<img "), 2) << page.toStdString();
        EXPECT_TRUE(page.contains("href=\"https://example.org/page\"")) << page.toStdString();
        EXPECT_TRUE(page.simplified().contains("Added at the end.")) << page.toStdString();
        const QStringList shown = QDir(outdir).entryList({"*.png", "*.jpg"}, QDir::Files, QDir::Name);
        ASSERT_EQ(shown.size(), 2) << shown.join(' ').toStdString();
        EXPECT_EQ(Fixtures::readFile(outdir + "/" + shown.filter(".jpg").value(0)), jpeg);
        EXPECT_EQ(Fixtures::readFile(outdir + "/" + shown.filter(".png").value(0)), png);
    }
}

// A document another program wrote keeps its font by the name it gave it, though the field draws
// it in a stand-in, and its list paragraphs keep their hanging indents.
TEST_F(RtfEditFieldTest, AnotherProgramsFontAndIndentsGoBackAsTheDocumentHadThem)
{
    const FolderItem item = file("bullets.rtf", Fixtures::readFile(rtfData("pandoc-bullets.rtf")));
    QSignalSpy ended(field.get(), &RtfEditField::importEnded);
    ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
    ASSERT_TRUE(ended.wait(20000));
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    QTest::keyClicks(field.get(), " Added at the end.");
    ASSERT_EQ(field->save(), 0);
    EXPECT_TRUE(alerts.alerts.isEmpty());

    const QString page = officePage("bullets.rtf");
    EXPECT_TRUE(page.simplified().contains("Added at the end.")) << page.toStdString();
    // LibreOffice names the face of every run, as it does for the document before the save.
    static const QRegularExpression face(QStringLiteral("face=\"([^\",]*)"));
    QStringList faces;
    for (auto match = face.globalMatch(page); match.hasNext();)
        faces << match.next().captured(1);
    faces.removeDuplicates();
    EXPECT_EQ(faces.join(u','), QStringLiteral("Helvetica")) << page.toStdString();
    EXPECT_EQ(page.count("margin-left: 0.25in; text-indent: -0.25in"), 3) << page.toStdString();
}

// The spacing of each paragraph of a flat ODF document LibreOffice wrote, by the paragraph's
// text: its automatic style's attributes, "name=value" joined by spaces in the order written.
QMap<QString, QString> officeParagraphSpacing(const QByteArray& fodt)
{
    QMap<QString, QString> styles;
    QMap<QString, QString> paragraphs;
    QXmlStreamReader xml(fodt);
    QString style;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.qualifiedName() == QLatin1String("style:style")) {
            style = attributes.value("style:name").toString();
        } else if (xml.qualifiedName() == QLatin1String("style:paragraph-properties")) {
            QStringList spacing;
            for (const QXmlStreamAttribute& attribute : attributes) {
                if (attribute.name().contains(QLatin1String("line-height")) || attribute.name().startsWith(QLatin1String("margin-t"))
                    || attribute.name().startsWith(QLatin1String("margin-b")))
                    spacing << attribute.name().toString() + "=" + attribute.value().toString();
            }
            styles[style] = spacing.join(' ');
        } else if (xml.qualifiedName() == QLatin1String("text:p")) {
            const QString name = attributes.value("text:style-name").toString();
            paragraphs[xml.readElementText(QXmlStreamReader::IncludeChildElements)] = styles.value(name);
        }
    }
    return paragraphs;
}

// Paragraph spacing and line spacing, of a document LibreOffice wrote or of spacing words alone,
// are shown, and written back so that LibreOffice and our own reader find them again. Kept, they
// are nothing to warn of.
TEST_F(RtfEditFieldTest, ParagraphAndLineSpacingGoBackAsTheDocumentHadThem)
{
    const bool warner = Masse::ErtfWarner;
    auto restore = qScopeGuard([warner] { Masse::ErtfWarner = warner; });
    Masse::ErtfWarner = true;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool asked;   // LibreOffice writes words the field knows nothing of
        QMap<QString, QString> spacing;
    };
    const QList<Case> cases{
        {"LibreOffice's document", Fixtures::readFile(rtfData("spacing.rtf")), true,
         {{"Spaced one and a half, half an inch above.", "margin-top=0.5in margin-bottom=0.25in line-height=150%"},
          {"Lines of at least 0.4 inch.", "margin-top=0in margin-bottom=0in line-height-at-least=0.4in"}}},
        {"spacing words alone",
         "{\\rtf1\\ansi\\sb720\\sa360\\sl360\\slmult1 Spaced\\par\\pard\\sl576\\slmult0 At least\\par"
         "\\pard\\sl-300\\slmult0 Exactly\\par\\pard Plain}",
         false,
         {{"Spaced", "margin-top=0.5in margin-bottom=0.25in line-height=150%"},
          {"At least", "margin-top=0in margin-bottom=0in line-height-at-least=0.4in"},
          {"Exactly", "margin-top=0in margin-bottom=0in line-height=0.2083in"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        const FolderItem item = file("spacing.rtf", c.bytes);
        QSignalSpy ended(field.get(), &RtfEditField::importEnded);
        ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
        ASSERT_TRUE(ended.wait(20000));
        // Each paragraph's spacing in pixels, its line height and the kind of that.
        const auto spacing = [this] {
            QStringList paragraphs;
            for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
                const QTextBlockFormat format = block.blockFormat();
                paragraphs << QStringLiteral("%1 %2 %3/%4")
                                  .arg(format.topMargin())
                                  .arg(format.bottomMargin())
                                  .arg(format.lineHeight())
                                  .arg(format.lineHeightType());
            }
            return paragraphs.join(", ").toStdString();
        };
        const std::string shown = spacing();
        // 720 twips above, 360 below at 15 a pixel; one and a half lines, then lines of at least 576.
        EXPECT_EQ(shown.substr(0, 23), "48 24 150/1, 0 0 38.4/3") << shown;
        field->setFocus();
        field->moveCursor(QTextCursor::End);
        QTest::keyClicks(field.get(), " Added.");
        ASSERT_EQ(field->save(), 0);
        EXPECT_EQ(alerts.alerts.size(), c.asked ? 1 : 0);

        // Read again by our reader: every paragraph as it was shown.
        QSignalSpy again(field.get(), &RtfEditField::importEnded);
        ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
        ASSERT_TRUE(again.wait(20000));
        EXPECT_EQ(spacing(), shown);

        const Fixtures::ToolResult office = Fixtures::runTool(
            "soffice", {QStringLiteral("-env:UserInstallation=file://") + workPath("office-profile"), "--headless",
                        "--convert-to", "fodt", "--outdir", workPath("office"), workPath("spacing.rtf")},
            {}, 180000);
        ASSERT_EQ(office.exitCode, 0) << office.err.toStdString();
        const QMap<QString, QString> paragraphs = officeParagraphSpacing(Fixtures::readFile(workPath("office/spacing.fodt")));
        for (auto it = c.spacing.begin(); it != c.spacing.end(); ++it)
            EXPECT_EQ(paragraphs.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }
}

// A letter with a large picture: the picture's data never becomes text for the field to lay out.
TEST_F(RtfEditFieldTest, ALargePictureLoadsAsOnePicture)
{
    QImage noise(460, 460, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), noise.bytesPerLine() / 4);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(noise.save(&buffer, "PNG"));
    ASSERT_GT(png.size(), 600000);
    QByteArray data;
    const QByteArray hex = png.toHex();
    for (qsizetype at = 0; at < hex.size(); at += 128)
        data += hex.mid(at, 128) + "\r\n";
    const FolderItem item = file("letter.rtf", "{\\rtf1\\ansi Dear reader,\\par {\\pict\\pngblip\\picw460\\pich460\r\n" + data
                                                    + "}\\par Yours.}");
    QSignalSpy ended(field.get(), &RtfEditField::importEnded);
    ASSERT_EQ(field->loadRTF(item, &bar, nullptr, -1), 0);
    ASSERT_TRUE(ended.wait(60000));
    EXPECT_TRUE(ended.first().first().toBool());
    EXPECT_EQ(field->fieldText(), QStringLiteral("Dear reader,\n") + QChar(QChar::ObjectReplacementCharacter) + "\nYours.");
    QTextCursor picture(field->document());
    picture.setPosition(static_cast<int>(field->fieldText().indexOf(QChar::ObjectReplacementCharacter)) + 1);
    ASSERT_TRUE(picture.charFormat().isImageFormat());
    const QImage shown = field->document()
                             ->resource(QTextDocument::ImageResource, QUrl(picture.charFormat().toImageFormat().name()))
                             .value<QImage>();
    EXPECT_EQ(shown.size(), QSize(460, 460));
    EXPECT_EQ(shown.pixel(123, 45), noise.pixel(123, 45));
}
