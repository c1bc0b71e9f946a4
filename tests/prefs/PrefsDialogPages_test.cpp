// The dialogs, startup and enabler pages: each check box writes its one setting, the login
// item goes through its service, and the enabler list edits the list of switched-off codes.
#include "inspector/enablerlistbox.h"
#include "inspector/support/EnablerRegistry.h"
#include "desktop/LoginItems.h"
#include "multimedia/SystemBeep.h"
#include "prefs/support/PrefsPageRig.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PrefsDialogPagesTest : public SettingsTest {
protected:
    void TearDown() override
    {
        EnablerRegistry::clear();
        SettingsTest::TearDown();
    }
    static void reset() { resetStoredSettings(); }
};

TEST_F(PrefsDialogPagesTest, DialogsPageBoxes)
{
    const auto click = [](const char* name) {
        return [name](PrefsPageRig& rig) { clickControl(rig, QString::fromLatin1(name)); };
    };
    const PageActCase cases[] = {
        {"ask before deleting off", [] { Masse::EAskBeforeDelete = 1; }, click("d1"), [] { Masse::EAskBeforeDelete = 2; }, {}},
        {"ask before deleting on", [] { Masse::EAskBeforeDelete = 2; }, click("d1"), [] { Masse::EAskBeforeDelete = 1; }, {}},
        {"creator", {}, click("d2"), [] { Masse::ENoAskcreator = true; }, {}},
        {"file type", {}, click("d3"), [] { Masse::ENoAsktype = true; }, {}},
        {"date", {}, click("d4"), [] { Masse::ENoAskdate = true; }, {}},
        {"extension back on", [] { Masse::Enoasksuffix = true; }, click("d5"), [] { Masse::Enoasksuffix = false; }, {}},
        {"opening application", {}, click("d6"), [] { Masse::Enoaskapp = true; }, {}},
        {"equal volume names", {}, click("d7"), [] { Masse::EDonotvolumenameEqualcheck = true; }, {}},
    };
    for (const PageActCase& c : cases)
        expectPageCase(&PrefsPages::page6, c, reset);

    // The first start's values: every box on but the extension's.
    reset();
    Masse::EAskBeforeDelete = 1;
    Masse::Enoasksuffix = true;
    PrefsPageRig rig(&PrefsPages::page6);
    for (const char* name : {"d1", "d2", "d3", "d4", "d5", "d6", "d7"})
        EXPECT_EQ(rig.find<QCheckBox>(QString::fromLatin1(name))->isChecked(), qstrcmp(name, "d5") != 0) << name;
    EXPECT_EQ(rig.find<QLabel>(QStringLiteral("StaticTextClass2"))->text(),
              QStringLiteral("Ask before selecting a new original for an alias or changing the opening application for a file on drop"));
}

TEST_F(PrefsDialogPagesTest, LoginItemButtonBeepsOnlyOnFailure)
{
    CountingBeep beep;
    for (const int result : {0, -61}) {
        const PageActCase c{"add to login items", {},
                            [result](PrefsPageRig& rig) {
                                rig.services.loginResult = result;
                                clickControl(rig, QStringLiteral("PushButton5"));
                            },
                            {}, {QStringLiteral("login item")}, false};
        expectPageCase(&PrefsPages::page9, c, reset);
    }
    EXPECT_EQ(beep.count, 1);
    PrefsPageRig rig(&PrefsPages::page9);
    for (const char* absent : {"CheckBox5", "GroupBox14", "CheckBox8", "PushButton6", "StaticText15"})
        EXPECT_EQ(rig.find(QString::fromLatin1(absent)), nullptr) << absent << " has nothing to act on here";
}

TEST_F(PrefsDialogPagesTest, PressingAddToLoginItemsTwiceAddsTheProgramOnce)
{
    PrefsServices real;
    EXPECT_EQ(real.addLoginItem(), 0);
    EXPECT_EQ(real.addLoginItem(), 0);
    const QDir autostart(QFile::decodeName(LoginItems::autostartFolder()));
    EXPECT_EQ(autostart.entryList(QDir::Files), QStringList{QStringLiteral("Pendrimory.desktop")});
    EXPECT_TRUE(LoginItems::isListed(LoginItems::autostartFolder(), LoginItems::programFile()));
}

TEST_F(PrefsDialogPagesTest, EnablerPageSwitchesCodesOffAndOn)
{
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")},
                                                     {QStringLiteral("Editor Enabler"), QStringLiteral("EDIT")}});
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("EDIT\rEDIT\r");
    PrefsPageRig rig(&PrefsPages::page10);
    EXPECT_EQ(rig.find<QLabel>(QStringLiteral("StaticText3"))->text(), QStringLiteral("Pendrimory Enabled In"));
    rig.page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rig.page));
    auto list = rig.find<enablerlistbox>(QStringLiteral("enablerlist"));
    ASSERT_EQ(list->rowCount(), 2);
    const auto flip = [list](int row) {
        QTableWidgetItem* box = list->item(row, 0);
        box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        list->CellAction(row, 0);
    };
    const int edit = list->item(0, 1)->text() == QStringLiteral("EDIT\r") ? 0 : 1;
    EXPECT_EQ(list->item(edit, 0)->checkState(), Qt::Unchecked);
    flip(edit);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, QString()) << "every occurrence goes";
    flip(1 - edit);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, QStringLiteral("VIEW\r"));
    flip(1 - edit);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, QString());
}

TEST_F(PrefsDialogPagesTest, ControlsDoNotOverlap)
{
    for (auto builder : {&PrefsPages::page6, &PrefsPages::page9, &PrefsPages::page10}) {
        PrefsPageRig rig(builder);
        EXPECT_EQ(rig.overlaps(), QStringList());
    }
}

} // namespace
