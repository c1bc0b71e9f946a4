/*
 * Checks the list of enablers whose check boxes edit one setting, a string of the codes that are
 * not followed, each ended by a carriage return. A checked box means that the code is absent from
 * the string, so unchecking appends an entry and checking takes it out. A test fills the registry
 * and the setting first and shows the list afterwards, because the rows are built from both at
 * that moment and again when the mouse enters. Clicks go through the real table, and the rows are
 * read back as text.
 */
#include "inspector/enablerlistbox.h"

#include "inspector/XXEnabler.h"
#include "inspector/support/EnablerRegistry.h"
#include "desktop/AlertPresenter.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QEnterEvent>
#include <QFile>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

namespace {

class EnablerListTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_savedSetting = ZelmoGlobals::XXNonAutoscanCreators;
        ZelmoGlobals::XXNonAutoscanCreators.clear();
        EnablerRegistry::clear();
        m_list = std::make_unique<enablerlistbox>();
        m_list->resize(200, 120);
    }

    void TearDown() override
    {
        // The list goes before the setting and the registry change, so no living list works on
        // either while they are put back.
        m_list.reset();
        ZelmoGlobals::XXNonAutoscanCreators = m_savedSetting;
        EnablerRegistry::clear();
        TempHomeTest::TearDown();
    }

    void show()
    {
        m_list->show();
        // A failed assertion leaves only this helper, not the calling test. The wait matters for
        // clickBox, which needs rows that are laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_list.get()));
    }

    // Each row as name, check and hidden code.
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < m_list->rowCount(); ++row) {
            const QTableWidgetItem* box = m_list->item(row, 0);
            // A checked Viewer row reads "Viewer [x] VIEW\r", with the carriage return spelled out
            // so that it can be seen in a failure message. text() returns a copy, so the
            // replacement leaves the item as it is.
            shown << box->text() + (box->checkState() == Qt::Checked ? QStringLiteral(" [x] ") : QStringLiteral(" [ ] "))
                         + m_list->item(row, 1)->text().replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        }
        return shown;
    }

    // A click on the check box of row, where the style draws it.
    void clickBox(int row)
    {
        QStyleOptionViewItem option;
        option.initFrom(m_list->viewport());
        option.rect = m_list->visualItemRect(m_list->item(row, 0));
        // The style gives a rectangle for the indicator only if the option says that there is one;
        // without the flag the click would miss the box.
        option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        const QRect box = m_list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_list.get());
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, box.center());
    }

    void enter()
    {
        // Sent straight to the list, so the result does not depend on where the real pointer is.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(m_list.get(), &event);
    }

    std::unique_ptr<enablerlistbox> m_list;
    QString m_savedSetting;
};

}

TEST_F(EnablerListTest, NothingLoadedShowsNoRows)
{
    show();
    EXPECT_EQ(m_list->rowCount(), 0);
    // There is no row 0 here, and an action on it must leave the setting alone.
    m_list->CellAction(0, 0);
    EXPECT_TRUE(ZelmoGlobals::XXNonAutoscanCreators.isEmpty());
}

TEST_F(EnablerListTest, RowsShowTheEnablersAndWhetherTheyAreFollowed)
{
    // MAIL is registered twice but takes one entry, under the later name. The entries are
    // therefore VIEW, MAIL, GONE and XVIEW, which makes GONE number 2.
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")},
                      {QStringLiteral("Old Mail Enabler"), QStringLiteral("MAIL")},
                      {QStringLiteral("Mail Enabler"), QStringLiteral("MAIL")},
                      {QStringLiteral("Stale"), QStringLiteral("GONE")},
                      {QStringLiteral("X Viewer Enabler"), QStringLiteral("XVIEW")}});
    (*XXEnabler::XXECreators)[2].second = -1;   // GONE: no index answers
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("MAIL\rXVIEW\r");
    show();
    // Codes count as whole entries: the setting contains "XVIEW\r", which ends in "VIEW\r", and
    // still Viewer stays checked. The names lose their " Enabler" ending, and the entry with index
    // -1 gets no row.
    EXPECT_EQ(rows(), (QStringList{"Viewer [x] VIEW\\r", "Mail [ ] MAIL\\r", "X Viewer [ ] XVIEW\\r"}));
    EXPECT_TRUE(m_list->isColumnHidden(1));
    EXPECT_EQ(m_list->verticalHeader()->defaultSectionSize(), enablerlistbox::kRowHeight);

    // A file removed since the load keeps its row, without a name.
    ASSERT_TRUE(QFile::remove(workPath(QStringLiteral("Viewer Enabler"))));
    enter();
    EXPECT_EQ(rows().value(0), QStringLiteral(" [x] VIEW\\r"));
}

TEST_F(EnablerListTest, ClicksEditTheSettingWholeEntriesOnly)
{
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")},
                      {QStringLiteral("X Viewer Enabler"), QStringLiteral("XVIEW")}});
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("XVIEW\r");
    show();
    // The steps build on each other, each starting from the setting the one before has left. A new
    // entry goes to the end, hence XVIEW before VIEW after the first step.
    const struct {
        const char* name;
        int row;
        const char* setting;
    } steps[] = {
        {"unchecking Viewer lists it", 0, "XVIEW\rVIEW\r"},
        {"checking X Viewer takes only its own entry out", 1, "VIEW\r"},
        {"checking Viewer again", 0, ""},
        {"unchecking X Viewer", 1, "XVIEW\r"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        clickBox(step.row);
        EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, QString::fromLatin1(step.setting));
    }
}

TEST_F(EnablerListTest, MouseEnterRebuildsFromTheRegistryAndTheSetting)
{
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")}});
    show();
    EXPECT_EQ(rows(), (QStringList{"Viewer [x] VIEW\\r"}));
    // Changed through the main window's menu, and a reload that found one more.
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("VIEW\r");
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")},
                      {QStringLiteral("Mail Enabler"), QStringLiteral("MAIL")}});
    EXPECT_EQ(rows().size(), 1) << "nothing changes before the mouse comes in";
    enter();
    EXPECT_EQ(rows(), (QStringList{"Viewer [ ] VIEW\\r", "Mail [x] MAIL\\r"}));
    // QTableWidget reports a check state set by code just as it reports a click, so a rebuild must
    // not be taken for an edit by the user.
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, QStringLiteral("VIEW\r")) << "a rebuild changes no setting";
}

// The stored list keeps 255 bytes: an entry that would not fit whole is refused with a message,
// and the box shows the application as still followed.
TEST_F(EnablerListTest, AnEntryPastTheStoredLimitIsRefusedWhole)
{
    RecordingAlertPresenter alerts;
    EnablerRegistry::registerEnablers(workPath({}), {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")},
                      {QStringLiteral("Mail Enabler"), QStringLiteral("MAIL")}});
    // 250 bytes (one two-byte character among them): "VIEW\r" would make 255, "MAIL\r" then 260.
    const QString full = QString(124, QLatin1Char('a')) + QStringLiteral("é") + QString(123, QLatin1Char('b'))
        + QStringLiteral("\r");
    // 124 + 2 + 123 + 1 bytes make 250, although the string has only 249 characters. The limit is
    // in bytes, so the test makes sure of this sum before relying on it.
    ASSERT_EQ(full.toUtf8().size(), 250);
    ZelmoGlobals::XXNonAutoscanCreators = full;
    show();

    clickBox(0);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, full + QStringLiteral("VIEW\r")) << "255 bytes still fit";
    EXPECT_TRUE(alerts.messages.isEmpty());

    clickBox(1);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, full + QStringLiteral("VIEW\r")) << "nothing cut, nothing added";
    EXPECT_EQ(alerts.messages.size(), 1);
    // The click itself had already cleared the box, so after the refusal it has to be set again to
    // agree with the setting, which has no MAIL entry.
    EXPECT_EQ(rows().value(1), QStringLiteral("Mail [x] MAIL\\r")) << "still followed";

    // Taking an entry out always works.
    clickBox(0);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, full);
}
