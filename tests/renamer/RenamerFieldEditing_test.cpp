/*
 * Drives the name field and the overlay above it with simulated clicks and key presses against
 * real files in a work folder. A test puts an item into the shared set, shows it through the
 * field, clicks the overlay to open the editor, types, and ends the edit with Return, Escape or a
 * loss of focus. It then compares the disk, the texts on screen, the recorded alerts and the
 * counted beeps. The item set and the setting that stops the extension question outlive a single
 * test, so the fixture puts both back.
 */
#include "renamer/RenamerCanvas.h"
#include "renamer/RenamerField.h"

#include "formats/ResultCodes.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/AlertPresenter.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Types text as key presses; letters beyond ASCII come as key events carrying their text.
void typeKeys(QWidget* widget, const QString& text)
{
    // The loop walks UTF-16 units, so a character outside the basic plane would arrive as two
    // events. The texts typed here stay within one unit per character.
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// The item row as the main window holds it: the field and its overlay in one window, the item
// set holding the one shown item.
class NameFieldEditing : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        Masse::Enoasksuffix = false;
        // With this policy the window itself can take the focus, which lets a test end an edit by
        // calling window.setFocus() instead of pressing a key.
        window.setFocusPolicy(Qt::StrongFocus);
        window.resize(400, 60);
        field = new RenamerField(&window);
        field->setGeometry(10, 10, 305, 22);
        // Created after the field and given the same rectangle, the overlay is the later sibling
        // and so lies on top.
        canvas = new RenamerCanvas(&window);
        canvas->setGeometry(10, 10, 305, 22);
        window.show();
        window.activateWindow();
        // Focus checks hold only in an active window. A failed assertion here keeps the test body
        // from running, so no test types into a window without focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        // The set is detached before the fixture's members are destroyed, because rules is one of
        // them and the shared ItemSet would otherwise still refer to it.
        ItemSet::shared().setRules(nullptr);
        Masse::Enoasksuffix = false;
        TempHomeTest::TearDown();
    }

    FolderItem file(const QString& name, const QByteArray& bytes)
    {
        // A fatal assertion needs a function that returns void. This one returns the item, so a
        // failed write is only noted and the test goes on.
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), bytes));
        return FolderItem::fromPath(workPath(name));
    }
    // Shows the item, clicks the overlay once and selects the whole name.
    void edit(const FolderItem& item)
    {
        // The set is filled before the field shows the item, so both speak of the same file when
        // the click starts the edit. A failed assertion below leaves only this helper, not the
        // test that called it.
        rules.fill({item});
        field->mshowrena(item, 0);
        QTest::mouseClick(canvas, Qt::LeftButton);
        ASSERT_FALSE(field->isHidden());
        ASSERT_TRUE(field->editor()->hasFocus());
        field->SelectAll();
    }
    void type(const QString& text) { typeKeys(field->editor(), text); }
    void key(Qt::Key k) { QTest::keyClick(field->editor(), k); }
    // What stands in the folder: every name with its bytes' digest and inode.
    QStringList folderState()
    {
        QStringList state;
        for (const FolderItem& child : FolderItem::fromPath(workPath(QString())).children()) {
            QFile f(child.path());
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            // The inode tells a file that was left alone from a new one written with the same name
            // and bytes, which the digest could not.
            struct stat st {};
            ::stat(child.nativePath().constData(), &st);
            state << child.Name() + QLatin1Char(' ')
                    + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex())
                    + QLatin1Char(' ') + QString::number(st.st_ino);
        }
        // Sorting makes two snapshots comparable whatever order the folder gives its children in.
        state.sort();
        return state;
    }

    QWidget window;
    RenamerField* field = nullptr;
    RenamerCanvas* canvas = nullptr;
    XZelmoArray rules{ItemSet::shared()};
    RecordingAlertPresenter alerts;
    CountingBeep beeps;
};

TEST_F(NameFieldEditing, ReturnRenamesInPlaceAndTheOverlayShowsTheNewName)
{
    const FolderItem item = file(QStringLiteral("Café.txt"), "one");
    edit(item);
    type(QStringLiteral("Crème brûlée.txt"));
    key(Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("Café.txt"))));
    EXPECT_TRUE(QFile::exists(workPath(QStringLiteral("Crème brûlée.txt"))));
    EXPECT_TRUE(field->isHidden());
    EXPECT_EQ(canvas->na, QStringLiteral("Crème brûlée.txt"));
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(NameFieldEditing, OneClickOnTheNameTakesTheKeysTypedNextWhereItFell)
{
    const FolderItem item = file(QStringLiteral("IMG_0001.jpg"), "jpeg");
    rules.fill({item});
    field->mshowrena(item, 0);
    // One click before the start of the name, then keys as the keyboard sends them: to
    // whatever has the focus now.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(1, canvas->height() / 2));
    ASSERT_FALSE(field->isHidden());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    typeKeys(focus, QStringLiteral("Paris "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(workPath(QStringLiteral("Paris IMG_0001.jpg"))));
    EXPECT_EQ(canvas->na, QStringLiteral("Paris IMG_0001.jpg"));
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(NameFieldEditing, ATakenNameKeepsBothFilesAndSaysWhy)
{
    const FolderItem item = file(QStringLiteral("a.txt"), "first");
    // Only the file on disk matters here, so the returned item is dropped. The snapshot is taken
    // after both files exist.
    file(QStringLiteral("b.txt"), "second");
    const QStringList before = folderState();
    edit(item);
    type(QStringLiteral("b.txt"));
    key(Qt::Key_Return);
    EXPECT_EQ(folderState(), before);
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_TRUE(alerts.alerts.first().message.startsWith(QStringLiteral("The item 'a.txt' couldn't be renamed, ")))
        << alerts.alerts.first().message.toStdString();
    EXPECT_TRUE(alerts.alerts.first().message.contains(QStringLiteral("already exists")));
    // The old name is back, selected, for another try.
    QCoreApplication::processEvents();
    // These checks follow one pass of the pending events, so anything the field left queued after
    // the alert has taken effect by now.
    EXPECT_EQ(field->Text(), QStringLiteral("a.txt"));
    EXPECT_EQ(field->SelText(), QStringLiteral("a.txt"));
    EXPECT_TRUE(field->editor()->hasFocus());
    EXPECT_FALSE(field->changed);
}

TEST_F(NameFieldEditing, EscapeRestoresTheNameAndKeepsAHiddenExtension)
{
    const FolderItem item = file(QStringLiteral("a.jpg"), "jpeg");
    // Zero means success. From here on the field shows "a" for the file "a.jpg", and a rename has
    // to add the extension that the user does not see.
    ASSERT_EQ(item.setExtensionHidden(true), 0);
    edit(item);
    EXPECT_EQ(field->Text(), QStringLiteral("a"));
    type(QStringLiteral("b"));
    key(Qt::Key_Escape);
    EXPECT_EQ(field->Text(), QStringLiteral("a"));
    EXPECT_EQ(canvas->na, QStringLiteral("a"));
    EXPECT_EQ(canvas->su, QStringLiteral("a.jpg"));
    // Editing again after the cancel still renames with the hidden extension.
    QTest::mouseClick(canvas, Qt::LeftButton);
    field->SelectAll();
    type(QStringLiteral("b"));
    // Losing the focus commits the edit just as Return does. The typed "b" becomes "b.jpg" on
    // disk, and no file named plain "b" may appear.
    window.setFocus();
    EXPECT_TRUE(QFile::exists(workPath(QStringLiteral("b.jpg"))));
    EXPECT_FALSE(QFile::exists(workPath(QStringLiteral("b"))));
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

TEST_F(NameFieldEditing, AtTheByteLimitOnlyInsertionsAreRefused)
{
    // 126 two-byte letters and a three-byte one: 255 bytes of UTF-8 in 127 characters.
    const QString full = QString(126, QChar(0xe9)) + QChar(0x20ac);
    ASSERT_EQ(full.toUtf8().size(), RenamerField::kMaxNameBytes);
    const FolderItem item = file(QStringLiteral("x"), "x");
    edit(item);
    type(full);
    ASSERT_EQ(field->Text(), full);
    // The rows build on each other: every key acts on the text the row before it left. The beep
    // count is a running total, so it stays at 1 after the first refused letter.
    const struct {
        const char* name;
        Qt::Key key;
        QString text;
        int beeps;
    } cases[] = {
        {"a letter", Qt::Key_A, full, 1},
        {"moving left", Qt::Key_Left, full, 1},
        {"deleting", Qt::Key_Backspace, full.left(full.size() - 1), 1},
        {"a letter that fits again", Qt::Key_A, full.left(full.size() - 1) + QLatin1Char('a'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // End drops any selection and puts the cursor last. Backspace then removes the three-byte
        // character, leaving 252 bytes, and the next "a" fits with 253.
        if (c.key == Qt::Key_Left || c.key == Qt::Key_Backspace)
            QTest::keyClick(field->editor(), Qt::Key_End);
        key(c.key);
        EXPECT_EQ(field->Text(), c.text);
        EXPECT_EQ(beeps.count, c.beeps);
    }
    key(Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(workPath(full.left(full.size() - 1) + QLatin1Char('a'))));
}

TEST_F(NameFieldEditing, ChangingAShownExtensionAsksFirst)
{
    // The answer counts buttons from one: 1 is Cancel, 2 is OK. Cancel refuses only the new
    // extension, so the field keeps "picture" and gets ".jpg" back, while the file on disk is
    // still "photo.jpg".
    const struct {
        const char* name;
        int answer;
        bool dontAskAgain;
        QString left;        // the file afterwards
        QString text;        // what the field holds then
    } cases[] = {
        {"cancel puts the old extension back", 1, false, QStringLiteral("photo.jpg"), QStringLiteral("picture.jpg")},
        {"OK renames", 2, false, QStringLiteral("picture.png"), QStringLiteral("picture.png")},
        {"cancel with the box ticked asks no more", 1, true, QStringLiteral("photo.jpg"), QStringLiteral("picture.jpg")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so what the previous row left, "photo.jpg" or "picture.png",
        // is deleted before a new "photo.jpg" is written.
        for (const FolderItem& child : FolderItem::fromPath(workPath(QString())).children())
            ASSERT_EQ(child.Delete(), 0);
        Masse::Enoasksuffix = false;
        alerts.alerts.clear();
        alerts.answers = {c.answer};
        // Plays the user ticking the box while the alert is up. The last row shows that the tick
        // is stored even when the answer is Cancel.
        alerts.whileShown = [&c](AlertRequest& request) { request.checkBox = c.dontAskAgain; };
        const FolderItem item = file(QStringLiteral("photo.jpg"), "jpeg");
        edit(item);
        type(QStringLiteral("picture.png"));
        key(Qt::Key_Return);
        ASSERT_EQ(alerts.alerts.size(), 1);
        EXPECT_EQ(alerts.alerts.first().kind, AlertRequest::Kind::MessageWithCheckBox);
        EXPECT_EQ(alerts.alerts.first().message,
                  QStringLiteral("Are you sure you want to change the extension from \".jpg\" to \".png\"?"));
        EXPECT_EQ(alerts.alerts.first().captions[0], QStringLiteral("Cancel"));
        EXPECT_EQ(alerts.alerts.first().captions[1], QStringLiteral("OK"));
        EXPECT_TRUE(QFile::exists(workPath(c.left)));
        EXPECT_EQ(field->Text(), c.text);
        EXPECT_EQ(Masse::Enoasksuffix, c.dontAskAgain);
    }
    // Asked no more: the next change of the extension goes through at once.
    alerts.alerts.clear();
    // The last row left "photo.jpg" on disk and the setting switched on, so going from ".jpg" to
    // ".gif" must rename without an alert.
    field->editor()->setFocus();
    field->SelectAll();
    type(QStringLiteral("picture.gif"));
    key(Qt::Key_Return);
    EXPECT_TRUE(alerts.alerts.isEmpty());
    EXPECT_TRUE(QFile::exists(workPath(QStringLiteral("picture.gif"))));
}

TEST_F(NameFieldEditing, TheOverlayShowsGroupsAndErrorsAndAClickOnAGroupEditsNothing)
{
    const FolderItem item = file(QStringLiteral("one.txt"), "1");
    rules.fill({item, file(QStringLiteral("two.txt"), "2"), file(QStringLiteral("three.txt"), "3")});
    rules.setGroupinfo(true);
    field->mshowgroup(3, 0);
    EXPECT_EQ(canvas->na, QStringLiteral("3 Items"));
    // Zero or more stands for a normal text, and the error rows below expect negative values.
    EXPECT_GE(canvas->goserr, 0);
    QTest::mouseClick(canvas, Qt::LeftButton);
    EXPECT_TRUE(field->isHidden());
    EXPECT_FALSE(canvas->isHidden());
    // The group count stays 3 throughout, so it is the code that picks the text. Two codes have a
    // message of their own, and -1 gets "No selection".
    const struct {
        int code;
        QString text;
        int kind;
    } errors[] = {
        {ResultCodes::kEnablerError, QStringLiteral("Enabler Error (-900007)"), RenamerCanvas::kError},
        {ResultCodes::kFileManagerTimeout, QStringLiteral("Timeout: application is busy"), -2},
        {-1, QStringLiteral("No selection"), -1},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e.code);
        field->mshowgroup(3, e.code);
        EXPECT_EQ(canvas->na, e.text);
        EXPECT_EQ(canvas->goserr, e.kind);
    }
}

}
