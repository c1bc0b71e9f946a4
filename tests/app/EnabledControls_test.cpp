#include "app/BuiltMenuCommands.h"
#include "app/support/MenuBarTest.h"
#include "commands/BatchCommandTable.h"
#include "commands/BatchEntryPoints.h"
#include "commands/CButton.h"
#include "commands/CommandControls.h"
#include "commands/FileCommandTable.h"
#include "commands/FileCommands.h"
#include "commands/HCContext.h"
#include "commands/JPEGModul.h"
#include "commands/TembrySymbols.h"
#include "controls/HCMenu.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/SharedItemSet.h"
#include "desktop/MenuChooser.h"
#include "support/Fixtures.h"

#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Every control the menu bar, the file command menu and the standard button row enable must
// carry something out in the program as built: each is used, and what it sent is followed to
// the part of the program that would do the work.
namespace {

using Command = InspectorShell::MenuCommand;
using FileCommandTable::Route;

// Operations of the application object that belong to a part of the program which may not be
// built; every other operation the shell records is carried out by a built one.
const struct {
    const char* call;
    Command part;
} kPartOfCall[] = {
    {"showpresenter", Command::Presentation}, {"mdostep", Command::Presentation},
    {"MopenQuickprev", Command::QuickPreview}, {"UseIptcStandard", Command::MetadataTemplates},
    {"text(", Command::TextEditor},           {"MShowPrefs", Command::Preferences},
    {"Qwebsite", Command::MakerPages},        {"Qversioncheck", Command::MakerPages},
    {"qsupport", Command::MakerPages},        {"showFieldProperties", Command::FieldProperties},
};

// Routes the file commands carry out themselves, without the application object.
const Route kOwnRoutes[] = {
    Route::HistoryBack, Route::HistoryForward, Route::Delete,     Route::FinderInfo,  Route::ResolveAlias,
    Route::AddToFavorites, Route::PrintDocument, Route::DeleteResource, Route::Open, Route::MakeAlias,
    Route::Rename,      Route::MoveToTrash,    Route::NewFolder,  Route::NewTextFile, Route::NewRtfFile,
    Route::Duplicate,   Route::Refresh,        Route::EjectVolume,
};

// The text inside "name(...)".
QString argumentOf(const QString& call)
{
    const qsizetype open = call.indexOf(QLatin1Char('('));
    return call.mid(open + 1, call.size() - open - 2);
}

class EnabledControlsTest : public MenuBarTest {
protected:
    void SetUp() override
    {
        MenuBarTest::SetUp();
        resetSharedItemSet();
        app.shipped = true;
        CommandButtonRow::install(&m_row);
        HCContext::shellScriptMenu = nullptr;
        // A JPEG and two more items, the middle one current, so stepping goes both ways.
        for (const char* name : {"a.txt", "b.jpg", "c.txt"}) {
            ASSERT_TRUE(Fixtures::writeFile(workPath(QLatin1String(name)), "x"));
            m_items << FolderItem::fromPath(workPath(QLatin1String(name)));
        }
        m_set = std::make_unique<XZelmoArray>(ItemSet::shared());
        m_set->fill({m_items[1], m_items[0], m_items[2]});
        m_set->setGroupinfo(false);
        m_set->setCurri(1);
        app.items = 3;
    }

    void TearDown() override
    {
        m_set.reset();
        resetSharedItemSet();
        CommandButtonRow::install(nullptr);
        MenuBarTest::TearDown();
    }

    // Why the call does nothing in the program as built; empty when it carries something out.
    QString fault(const QString& call)
    {
        for (const auto& row : kPartOfCall) {
            if (call.startsWith(QLatin1String(row.call)) && !BuiltMenuCommands::has(row.part))
                return call + " asks a part that is not built";
        }
        if (call.startsWith(QLatin1String("MfileExeBatchPreview(")) || call.startsWith(QLatin1String("MfileExeBatchjpeg("))
            || call.startsWith(QLatin1String("MfileExeBatchWOReload("))) {
            const QString job = argumentOf(call);
            if (job != QLatin1String(BatchCommandTable::kShowInFinder) && !BatchCommandTable::commandOf(job))
                return call + ": the batch job does not know the command";
            return {};
        }
        if (!call.startsWith(QLatin1String("MFileCommand(")))
            return {};
        const QString sent = argumentOf(call);
        static const QRegularExpression withCode(QStringLiteral("^(.*),(\\d+)$"));
        const QRegularExpressionMatch m = withCode.match(sent);
        const QString text = m.hasMatch() ? m.captured(1) : sent;
        const int code = m.hasMatch() ? m.captured(2).toInt() : 0;
        const Route route = FileCommandTable::route(text, code).route;
        if (route == Route::Nothing)
            return call + ": no file command of that text";
        if (std::find(std::begin(kOwnRoutes), std::end(kOwnRoutes), route) != std::end(kOwnRoutes))
            return {};
        // The rest the dispatcher hands to the application object: follow it there.
        const QStringList before = app.take();
        FileCommands::MFileCommand(text, code, FolderItem());
        const QString inner = faultOf(app.take(), call);
        app.calls = before;
        return inner;
    }

    QString faultOf(const QStringList& calls, const QString& what)
    {
        if (calls.isEmpty())
            return what + " sends nothing";
        for (const QString& call : calls) {
            const QString f = fault(call);
            if (!f.isEmpty())
                return what + " -> " + f;
        }
        return {};
    }

    CommandButtonRow m_row;
    QList<FolderItem> m_items;
    std::unique_ptr<XZelmoArray> m_set;
};

}

TEST_F(EnabledControlsTest, EveryEnabledMenuBarItemCarriesSomethingOut)
{
    // Carried out by the bar itself: quitting, the help and tips windows, windows to front.
    const QStringList own{"FileQuit", "vyhelp", "ShowiTips", "showall", "winswitchEmbedding"};
    MenuEnabling::EnableMenuItems();
    const QStringList enabled = namesWhere([](QAction* a) { return a->isEnabled() && a->isVisible() && !a->menu(); });
    ASSERT_TRUE(enabled.contains(QStringLiteral("EFfileopen")));
    for (const QString& name : enabled) {
        if (own.contains(name))
            continue;
        app.take();
        item(name.toLatin1().constData())->trigger();
        const QString f = faultOf(app.take(), name);
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
        resetState();
    }
}

TEST_F(EnabledControlsTest, EveryEnabledEntryOfTheFileCommandMenuCarriesSomethingOut)
{
    CommandControls controls;   // the shell-script submenu as the program makes it
    const std::unique_ptr<HCMenu> menu = HCContext().MoreMenu();
    ASSERT_TRUE(menu);
    // The entries a user can choose: enabled, no separator, and a submenu's rather than its own.
    QList<const ConItem*> entries;
    for (const auto& entry : menu->Items()) {
        if (!entry->Enabled() || entry->Text() == QLatin1String("-"))
            continue;
        if (!entry->HierMenu()) {
            entries << entry.get();
            continue;
        }
        for (const auto& sub : entry->HierMenu()->Items()) {
            if (sub->Enabled() && sub->Text() != QLatin1String("-"))
                entries << sub.get();
        }
    }
    ASSERT_GT(entries.size(), 5);
    for (const ConItem* entry : entries) {
        SCOPED_TRACE(entry->Text().toStdString());
        app.take();
        HCContext::sendChoice(*entry);
        const QString f = faultOf(app.take(), entry->Text());
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    }
}

TEST_F(EnabledControlsTest, EveryEnabledButtonOfTheStandardRowCarriesSomethingOut)
{
    CommandControls controls;
    ScriptedMenuChooser chooser;
    const MenuChooser::Installed installed{chooser};
    chooser.answerNothing();
    TembrySymbols().SymbolsToStandard(1);
    QWidget window;
    window.setGeometry(100, 50, 60, 60);
    auto* button = new CButton(0, &window);
    button->setGeometry(0, 10, 30, 30);
    button->setWin(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    CommandButtonRow::SetState set;
    set.count = 3;
    set.curri = 1;
    set.ubound = 2;
    set.hasItem = true;
    int used = 0;
    for (int slot = 0; slot <= TembrySymbols::kStandardLastItem; ++slot) {
        const int id = m_row.commandAt(slot);
        button->Mzuordnung(id);
        SCOPED_TRACE(button->ECommand().toStdString());
        button->setEEnabled(button->built() && CommandButtonRow::enabled(id, button->selcall(), button->EEnabled(), set));
        if (!button->EEnabled())
            continue;
        ++used;
        app.take();
        const std::size_t menusBefore = chooser.showings().size();
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(15, 15));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(15, 15));
        if (chooser.showings().size() > menusBefore) {
            // A menu button: its menu offers something to choose.
            bool any = false;
            for (const auto& entry : chooser.showings().back().entries)
                any = any || (entry.enabled && !entry.separator);
            EXPECT_TRUE(any) << "its menu offers nothing";
            continue;
        }
        const QString f = faultOf(app.take(), button->ECommand());
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    }
    EXPECT_GT(used, 4);
}

// A lossless turn adds the preview its setting asks for only as a command the batch job knows.
TEST_F(EnabledControlsTest, AJpegTurnAsksTheBatchJobOnlyForCommandsItKnows)
{
    const int stored = JPEGModul::EJPEGmakePreview;
    for (const int preview : {0, 1, 2}) {
        SCOPED_TRACE(preview);
        JPEGModul::EJPEGmakePreview = preview;
        const QStringList commands = BatchEntryPoints::jpegJobCommands(QStringLiteral("Rotate 90º Clockwise"));
        ASSERT_FALSE(commands.isEmpty());
        EXPECT_EQ(commands.front(), "Rotate 90º Clockwise");
        for (const QString& command : commands)
            EXPECT_TRUE(BatchCommandTable::commandOf(command).has_value()) << command.toStdString();
    }
    JPEGModul::EJPEGmakePreview = stored;
}
