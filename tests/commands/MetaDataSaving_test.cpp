#include "commands/MetaDataSaving.h"

#include "commands/dialogMetaName.h"
#include "formats/ResultCodes.h"
#include "foundation/vantryFolders.h"
#include "metadata/MetaData.h"
#include "metadata/MetaDataTemplates.h"
#include "metadata/QTUDTemplates.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/MovieFixtures.h"
#include "platform/DebugConsole.h"
#include "settings/Masse.h"
#include "controls/TexteditClass.h"
#include "desktop/AlertPresenter.h"
#include "items/ItemResourceFork.h"
#include "multimedia/SystemBeep.h"
#include "support/LoggedExceptions.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// One answer of the name dialog: the text typed, then OK, Return, Cancel or the Escape key.
struct Answer {
    enum class Press { OK, Return, Cancel, Escape };
    QString typed;
    Press press = Press::OK;
};

// Answers each showing of the name dialog with the next scripted answer (Cancel when none is
// left) and keeps the proposal each showing had selected.
class ScriptedNames {
public:
    explicit ScriptedNames(QList<Answer> answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    QStringList proposals;
    QStringList lists;     // the rows the arrow unfolded, per showing
    int unscripted = 0;    // answers the dialog still asked for after the script ran out

private:
    void poll()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<dialogMetaName*>(window);
            if (!dialog || !dialog->isVisible() || !dialog->isAsking())
                continue;
            // A refused name keeps the same showing up: the next answer goes to it.
            if (dialog != m_last) {
                m_last = dialog;
                proposals << dialog->EditField1->SelText();
                dialog->toggleList();
                QStringList rows;
                for (int row = 0; row < dialog->ListBox1->topLevelItemCount(); ++row)
                    rows << dialog->ListBox1->topLevelItem(row)->text(0);
                lists << rows.join(QLatin1Char('|'));
            }
            if (m_answers.isEmpty())
                ++unscripted;
            const Answer answer = m_answers.isEmpty() ? Answer{QString(), Answer::Press::Cancel} : m_answers.takeFirst();
            dialog->EditField1->SetText(answer.typed);
            switch (answer.press) {
            case Answer::Press::OK: dialog->OK->click(); break;
            case Answer::Press::Return: emit dialog->EditField1->OK(); break;
            case Answer::Press::Cancel: dialog->C->click(); break;
            case Answer::Press::Escape: QTest::keyClick(dialog->EditField1->lineEdit(), Qt::Key_Escape); break;
            }
            return;
        }
    }

    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<dialogMetaName> m_last;
};

class MetaDataSavingTest : public TempHomeTest {
protected:
    FolderItem iptcFolder()
    {
        vantryFolders folders;
        return folders.IPTCMetadatafolder();
    }
    ItemMetadata shownWith(const QByteArray& iim, const QString& url)
    {
        ItemMetadata shown;
        IptcRecord::decode(iim, shown.record);
        shown.IPTCData[MetaData::kURLDataSet] = url;
        return shown;
    }
    RecordingAlertPresenter alerts;
    CountingBeep beeps;
};

}

// The save loop over IPTC templates: a free name stores, a taken one is told and proposed
// again, a cancel or an empty Return stores nothing, names that name no file are refused in
// the dialog, and an item without IPTC is told instead of stored as an empty template.
TEST_F(MetaDataSavingTest, IptcTemplatesStoredUnderFreeNames)
{
    const QByteArray iim = IptcValues::record({{105, "Harbour"}, {25, "sea"}, {25, "sky"}});
    ASSERT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("T1"), iim, {}, {}), 0);
    using P = Answer::Press;
    const struct {
        const char* name;
        QList<Answer> answers;
        bool withRecord;
        QStringList proposals;
        QStringList stored;         // template names whose record reads back
        QStringList alertTexts;
        int beeps;                  // the refusals' and the alerts' together
    } cases[] = {
        {"cancel", {{QStringLiteral("Kept"), P::Cancel}}, true, {QStringLiteral("New template")}, {}, {}, 0},
        {"escape", {{QStringLiteral("Kept"), P::Escape}}, true, {QStringLiteral("New template")}, {}, {}, 0},
        {"empty return", {{QString(), P::Return}}, true, {QStringLiteral("New template")}, {}, {}, 0},
        {"free name", {{QStringLiteral("Harbour/Day"), P::OK}}, true, {QStringLiteral("New template")},
         {QStringLiteral("Harbour/Day")}, {}, 0},
        {"taken, then free",
         {{QStringLiteral("T1"), P::OK}, {QStringLiteral("T2"), P::Return}},
         true,
         {QStringLiteral("New template"), QStringLiteral("T1")},
         {QStringLiteral("T2")},
         {QStringLiteral("This name is already in use. Please choose another")},
         1},
        {"refused names",
         {{QString(), P::OK}, {QStringLiteral("."), P::OK}, {QStringLiteral(".."), P::Return}, {QStringLiteral("T3"), P::OK}},
         true,
         {QStringLiteral("New template")},
         {QStringLiteral("T3")},
         {},
         3},
        {"no record", {{QStringLiteral("Empty"), P::OK}}, false, {QStringLiteral("New template")}, {},
         {QStringLiteral("The data couldn't be saved because of an unknown error. %1").arg(MetaData::kNothingToStore)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.alerts.clear();
        beeps.count = 0;
        ScriptedNames names(c.answers);
        const ItemMetadata shown = c.withRecord ? shownWith(iim, QStringLiteral("http://example.org/")) : ItemMetadata();
        EXPECT_EQ(MetaDataSaving::XsaveIPTCstring(shown), 0);
        EXPECT_EQ(names.proposals.mid(0, c.proposals.size()), c.proposals);
        EXPECT_EQ(names.unscripted, 0);
        QStringList alertTexts;
        for (const AlertRequest& alert : alerts.alerts)
            alertTexts << alert.message;
        EXPECT_EQ(alertTexts, c.alertTexts);
        EXPECT_EQ(beeps.count, c.beeps);
        for (const QString& name : c.stored) {
            QByteArray readIim, readUrl, readProps;
            ASSERT_EQ(MetaData::XreadIPTCStore(name, readIim, readUrl, readProps), 0) << qPrintable(name);
            EXPECT_EQ(readIim, iim);
            EXPECT_EQ(readUrl, "http://example.org/");
            EXPECT_TRUE(readProps.isEmpty());
        }
    }
    QStringList stored;
    MetaData::Xgetstoredstrings(QStringLiteral("iptc"), stored);
    stored.sort();
    EXPECT_EQ(stored, QStringList({QStringLiteral("Harbour:Day"), QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3")}));
}

// The name the dialog answers goes to the debug console only while debug output is on: an
// ordinary save prints nothing.
TEST_F(MetaDataSavingTest, TheNameDialogsAnswerIsPrintedOnlyWithDebugOutputOn)
{
    const bool saved = Masse::Debugversion;
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug output on" : "debug output off");
        Masse::Debugversion = debug;
        QStringList lines;
        DebugConsole::setSinkForTesting([&](const QString& line) { lines << line; });
        ScriptedNames names({{QStringLiteral("Lodz street"), Answer::Press::OK}});
        EXPECT_EQ(dialogMetaName::Mselfshowmodal(QStringLiteral("New template"), QStringLiteral("iptc")),
                  QStringLiteral("Lodz street"));
        DebugConsole::setSinkForTesting({});
        EXPECT_EQ(lines.filter(QStringLiteral("return text")),
                  debug ? QStringList{QStringLiteral("return textLodz street")} : QStringList{});
    }
    Masse::Debugversion = saved;
}

// After 21 taken names the loop ends without storing; the list the arrow unfolds shows the
// names taken.
TEST_F(MetaDataSavingTest, GivesUpAfterTwentyOneTakenNames)
{
    ASSERT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("T1"), IptcValues::record({{5, "x"}}), {}, {}), 0);
    QList<Answer> answers;
    for (int i = 0; i < 22; ++i)
        answers << Answer{QStringLiteral("T1"), Answer::Press::OK};
    ScriptedNames names(answers);
    EXPECT_EQ(MetaDataSaving::XsaveIPTCstring(shownWith(IptcValues::record({{5, "y"}}), QString())), 0);
    EXPECT_EQ(names.proposals.size(), 21);
    EXPECT_EQ(alerts.alerts.size(), 21);
    EXPECT_EQ(names.lists.value(0), QStringLiteral("T1"));
    QStringList stored;
    MetaData::Xgetstoredstrings(QStringLiteral("iptc"), stored);
    EXPECT_EQ(stored, QStringList{QStringLiteral("T1")});
}

// A store that breaks off with an exception is no saved template: the loop answers a failure
// for its caller to tell, and says nothing itself.
TEST_F(MetaDataSavingTest, BrokenStoreAnswersAFailure)
{
    ScriptedNames names({{QStringLiteral("Broken"), Answer::Press::OK}});
    const ExpectedExceptions expected;
    EXPECT_EQ(MetaDataSaving::saveUnderName(QStringLiteral("iptc"),
                                            [](const QString&) -> int { throw std::runtime_error("store broke off"); }),
              ResultCodes::kIOError);
    EXPECT_EQ(expected.locations(), QStringList{QStringLiteral("MetaDataSaving.saveUnderName")});
    EXPECT_EQ(names.proposals, QStringList{QStringLiteral("New template")});
    EXPECT_TRUE(alerts.alerts.isEmpty());
}

// A QuickTime template copies every item of the known types whole, carries rules of 50 zeros
// and is typed 'XTqt'; an item that is no movie is told, and nothing is stored.
TEST_F(MetaDataSavingTest, QuickTimeTemplatesFromMovies)
{
    const QString moviePath = workPath(QStringLiteral("source.mov"));
    const QJsonArray items{QJsonArray{"nam", QJsonArray{QJsonArray{0, "Harbour"}, QJsonArray{1, "Hafen"}, QJsonArray{2, "Port"}}},
                           QJsonArray{"xyz", QJsonArray{QJsonValue(QJsonArray{0, "other"})}},
                           QJsonArray{"cmt", QJsonArray{QJsonValue(QJsonArray{0, "calm"})}}};
    ASSERT_TRUE(MovieFixtures::packMovie(moviePath, {{"movie_last", true},
                                                     {"raw", QJsonArray{QJsonValue(QJsonArray{"ptv ", "00010000"})}},
                                                     {"items", items}}));
    const QString textPath = workPath(QStringLiteral("notes.txt"));
    {
        QFile text(textPath);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("no movie");
    }
    ScriptedNames names({{QStringLiteral("Q1"), Answer::Press::OK}, {QStringLiteral("Q1"), Answer::Press::OK},
                         {QStringLiteral("Q2"), Answer::Press::OK}});
    EXPECT_EQ(MetaDataSaving::XsaveQTUDstring(FolderItem::fromPath(moviePath)), 0);
    EXPECT_EQ(MetaDataSaving::XsaveQTUDstring(FolderItem::fromPath(textPath)), 0);
    ASSERT_EQ(alerts.alerts.size(), 2);
    EXPECT_EQ(alerts.alerts[0].message, QStringLiteral("This name is already in use. Please choose another"));
    EXPECT_TRUE(alerts.alerts[1].message.startsWith(QStringLiteral("The data couldn't be saved because of an unknown error. -")));
    EXPECT_EQ(names.lists.value(1), QStringLiteral("Q1"));

    vantryFolders folders;
    const FolderItem made = folders.QTuserdatafolder().TrueChild(QStringLiteral("Q1"));
    EXPECT_EQ(MovieFixtures::userDataItems(made.path()), (QStringList{"nam 0:Harbour|1:Hafen|2:Port", "cmt 0:calm"}));
    EXPECT_EQ(made.MacType(), QTUDTemplates::kTemplateType);
    const std::unique_ptr<ItemResourceFork> fork = made.OpenResourceFork();
    ASSERT_TRUE(fork);
    EXPECT_EQ(fork->GetResource(QStringLiteral("PROP"), 0), QByteArray(50, '0'));
    EXPECT_FALSE(folders.QTuserdatafolder().TrueChild(QStringLiteral("Q2")).Exists());
}

// The arrow unfolds the kind's templates, "No items" disabled for none, and folds again.
TEST_F(MetaDataSavingTest, ListShowsTheKindsTemplates)
{
    dialogMetaName dialog;
    for (const QString& kind : {QStringLiteral("iptc"), QStringLiteral("qtud")}) {
        SCOPED_TRACE(kind.toUtf8().constData());
        dialog.art = kind;
        dialog.toggleList();
        EXPECT_EQ(dialog.height(), 330);
        ASSERT_EQ(dialog.ListBox1->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.ListBox1->topLevelItem(0)->text(0), QStringLiteral("No items"));
        EXPECT_FALSE(dialog.ListBox1->isEnabled());
        EXPECT_EQ(dialog.StaticText1->text(), kind == QLatin1String("qtud") ? QStringLiteral("Quicktime userdata templates:")
                                                                          : QStringLiteral("IPTC templates:"));
        dialog.toggleList();
        EXPECT_EQ(dialog.height(), 56);
        EXPECT_EQ(dialog.PopupArrow1->arrowType(), Qt::RightArrow);
    }
    ASSERT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("Seen"), IptcValues::record({{5, "x"}}), {}, {}), 0);
    {
        QFile hidden(iptcFolder().path() + QStringLiteral("/.hidden"));
        ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    }
    dialog.art = QStringLiteral("iptc");
    dialog.toggleList();
    ASSERT_EQ(dialog.ListBox1->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.ListBox1->topLevelItem(0)->text(0), QStringLiteral("Seen"));
    EXPECT_TRUE(dialog.ListBox1->isEnabled());
}
