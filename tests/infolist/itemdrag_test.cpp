/*
 * Checks the text a dropped item supplies for a field, and how an edit field takes such a drop.
 * getcont picks the value by field id and raises an alert when a type, creator or extension is
 * missing, so the first test compares both value and messages. The second test drops items on an
 * InfoEF and follows the static drag flag, which blocks further drops until it is lowered.
 */
#include "foundation/globalrunning.h"
#include "foundation/parseDateTime.h"
#include "infolist/InfoEF.h"
#include "infolist/itemdrag.h"
#include "desktop/AlertPresenter.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

namespace {

class ItemdragTest : public TempHomeTest {
protected:
    // Makes a small file and sets the codes given; an empty code is left unset. Any failing step
    // returns a nil item, which the caller has to check for.
    FolderItem file(const QString& name, const QString& type = {}, const QString& creator = {})
    {
        const QString path = workPath(name);
        if (!Fixtures::writeFile(path, "data"))
            return {};
        const FolderItem item = FolderItem::fromPath(path);
        if (!type.isEmpty() && item.setMacType(type) != 0)
            return {};
        if (!creator.isEmpty() && item.setMacCreator(creator) != 0)
            return {};
        return item;
    }

    RecordingAlertPresenter alerts;
};

}

TEST_F(ItemdragTest, TheValueOfEachFieldOrAnAlertForAMissingCode)
{
    const FolderItem typed = file(QStringLiteral("typed.txt"), QStringLiteral("TEXT"), QStringLiteral("ttxt"));
    const FolderItem bare = file(QStringLiteral("bare"));
    // Question marks are stored as a real type, yet must be reported like a missing one.
    const FolderItem unknown = file(QStringLiteral("unknown.jpg"), QStringLiteral("????"));
    const FolderItem gone = FolderItem::fromPath(workPath(QStringLiteral("gone")));
    ASSERT_FALSE(typed.isNil() || bare.isNil() || unknown.isNil());
    // The expected date goes through the same formatter, so the test does not depend on how dates
    // are written on the machine.
    const QString modified = parseDateTime().GetSpecialDateFormat(typed.ModificationDate());
    ASSERT_FALSE(modified.isEmpty());
    const struct {
        const char* name;
        FolderItem item;
        int fieldId;
        QString value;
        QString alert;
    } cases[] = {
        {"a type", typed, 2001, QStringLiteral("TEXT"), {}},
        {"a creator", typed, 2002, QStringLiteral("ttxt"), {}},
        {"an extension", typed, 8001, QStringLiteral(".txt"), {}},
        {"the modification date", typed, 5, modified, {}},
        {"no creator", bare, 2002, {}, QStringLiteral("The item 'bare' does not have a valid creator signature.")},
        {"a type of question marks", unknown, 2001, {},
         QStringLiteral("The item 'unknown.jpg' does not have a valid file type signature.")},
        {"no extension", bare, 8001, {}, QStringLiteral("The item 'bare' does not have a valid name extension.")},
        {"a field without a value", typed, 80, {}, {}},
        {"a missing item says nothing", gone, 2001, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The messages pile up across cases, so they are cleared to leave those of the current
        // call.
        alerts.alerts.clear();
        EXPECT_EQ(itemdrag().getcont(c.item, c.fieldId, false), c.value);
        QStringList told;
        for (const AlertRequest& a : alerts.alerts)
            told << a.message;
        // A field that has no value to offer, and an item that does not exist, must both give an
        // empty text without an alert.
        EXPECT_EQ(told, c.alert.isEmpty() ? QStringList() : QStringList{c.alert});
    }
    const QString decorated = itemdrag().getcont(typed, 2001, true);
    EXPECT_TRUE(decorated.startsWith(QStringLiteral("'TEXT'-"))) << decorated.toStdString();
    // The prefix 'TEXT'- is itself seven characters long, so this demands some text after it.
    EXPECT_GT(decorated.size(), 7);
}

TEST_F(ItemdragTest, ADropFillsTheFieldOnceWhileTheDragFlagIsUp)
{
    const FolderItem first = file(QStringLiteral("first.jpg"), QStringLiteral("JPEG"));
    const FolderItem second = file(QStringLiteral("second.gif"), QStringLiteral("GIFf"));
    int timersStarted = 0;
    // Counts the starts instead of running a timer. The lambda refers to a local variable, so it
    // must be removed before the test ends.
    globalrunning::startMainWindowDragTimer = [&] { ++timersStarted; };
    Masse::Edragbug = false;
    InfoEF field;
    field.setRowIdentifier(2001);
    field.SetText(QStringLiteral("TEXT"));

    field.dropItem(first);
    // The first drop raised the flag, so this one is ignored: the text stays JPEG and the timer is
    // not started again.
    field.dropItem(second);
    EXPECT_EQ(field.Text(), QStringLiteral("JPEG"));
    EXPECT_EQ(timersStarted, 1);

    Masse::Edragbug = false;   // the drag timer fired
    field.setRowIdentifier(20);   // a row no dropped item has a value for
    field.dropItem(second);
    // With the flag down the drop is let through, but an item with no value for the row must not
    // wipe the text already there.
    EXPECT_EQ(field.Text(), QStringLiteral("JPEG"));
    globalrunning::startMainWindowDragTimer = nullptr;
    Masse::Edragbug = false;
}
