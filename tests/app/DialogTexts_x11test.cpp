#include "app/Tip.h"
#include "app/disclaimer.h"
#include "app/splash.h"
#include "app/xw.h"
#include "commands/XXIconFam.h"
#include "commands/Appsearch.h"
#include "commands/dialogMetaName.h"
#include "controls/Buttonclass.h"
#include "controls/Listbox.h"
#include "controls/support/DrawnTexts.h"
#include "controls/support/TextFit.h"
#include "icons/iconFamilyPop.h"
#include "infolist/IPTCFieldProps.h"
#include "infolist/InfoListActivator.h"
#include "infolist/InfoListSorter.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/catinfoListbox.h"
#include "infolist/list3.h"
#include "inspector/Templates.h"
#include "inspector/hist.h"
#include "inspector/path.h"
#include "permissions/TembryPermCustomizer.h"
#include "desktop/AlertPresenter.h"
#include "prefs/XXprefs.h"
#include "prefs/support/SettingsTest.h"
#include "support/Fixtures.h"
#include "preview/IMageinfoWin.h"
#include "renamer/renamerDialog.h"
#include "text/ProgressWindow.h"
#include "text/textborders.h"
#include "text/textfind.h"
#include "text/wordstat.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/Zoomkey.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Every window the menus and the main window's controls open, walked for texts their
// controls cut in the fonts this machine has (the dialogs were laid out for a Mac's).
namespace {

class DialogTexts : public SettingsTest {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->close();
        delete renamerDialog::existing();
        delete InfoListSorter::existing();
        delete InfoListActivator::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SettingsTest::TearDown();
    }

    // Opens the window, known by a word of its title or by its class, waits for it (a modal
    // one runs its own loop), walks it and closes it. Answers what it cuts; "not shown" when it
    // never came up.
    static QStringList cutTextsOf(const QString& known, const std::function<void()>& open,
                                  const std::function<QStringList(QWidget*)>& walk = TextFit::cutTexts)
    {
        QStringList cut{QStringLiteral("not shown")};
        bool done = false;
        QTimer::singleShot(0, [&] {
            QPointer<QWidget> window;
            (void)QTest::qWaitFor([&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (w->isVisible()
                        && (w->windowTitle().contains(known)
                            || QLatin1String(w->metaObject()->className()) == known))
                        window = w;
                }
                return window != nullptr;
            }, 5000);
            if (window) {
                cut = walk(window);
                window->close();
            }
            done = true;
        });
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return cut;
    }

    // The main window's info area as the lists stand in it: 260 pixels wide in a window of 265.
    template <class List>
    static List* inMainWindow(QWidget& main)
    {
        main.setWindowTitle(QStringLiteral("Pendrimory"));
        auto* list = new List(&main);
        list->setGeometry(0, 0, 260, 400);
        main.resize(265, 500);
        return list;
    }

    // A picture deep in folders with long names: its path is wider than any list's value column.
    FolderItem deepPicture()
    {
        const QString folder = workPath(QStringLiteral("Holiday pictures 2024/Zürich and the lake in the evening"));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/IMG_4711.jpg");
        EXPECT_TRUE(Fixtures::writeFile(path, "not a picture"));
        return FolderItem::fromPath(path);
    }
};

// What a list shows in a cell: the text of the runs drawn in it and not clipped away, a line to
// each baseline; a run that its clip or the cell cuts at its left or right is marked "[cut]".
QString shownIn(const QList<DrawnTexts::Run>& runs, const QRect& cell)
{
    QStringList lines;
    for (const DrawnTexts::Run& run : runs) {
        const QRect visible = run.box.intersected(run.clip).intersected(cell);
        if (visible.isEmpty())
            continue;
        const bool whole = visible.left() == run.box.left() && visible.right() == run.box.right();
        lines.append(whole ? run.text : run.text + QStringLiteral("[cut]"));
    }
    return lines.join(QLatin1Char('\n'));
}

// A value is shown whole, or as its beginning followed by an ellipsis: never cut without a sign.
::testing::AssertionResult wholeOrMarked(const QString& shown, const QString& value)
{
    const QString ellipsis(QChar(0x2026));
    if (shown == value || (shown.endsWith(ellipsis) && value.startsWith(shown.chopped(1))))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows \"" << shown.toStdString() << "\" of \"" << value.toStdString()
                                         << "\"";
}

// Every row of a catalog view in sight shows its name whole inside the name column, and its
// value whole or marked where the column cuts it.
void expectNamesWholeAndValuesMarked(catinfoListbox& view)
{
    const QList<DrawnTexts::Run> runs = DrawnTexts::of(view.viewport());
    const int top = view.ScrollPosition();
    const int rows = std::min(view.ListCount(), top + view.visibleRowCount());
    ASSERT_GT(rows, top);
    for (int row = top; row < rows; ++row) {
        SCOPED_TRACE(view.Cell(row, 0).toStdString());
        EXPECT_EQ(shownIn(runs, view.cellRect(row, 0)).toStdString(), view.Cell(row, 0).toStdString());
        if (view.CellType(row, 2) != ListboxModel::TypeCheckbox)
            EXPECT_TRUE(wholeOrMarked(shownIn(runs, view.cellRect(row, 2)), view.Cell(row, 2)));
    }
}

}

TEST_F(DialogTexts, NoWindowCutsItsTexts)
{
    using namespace InfoListboxModul;
    MinfoArrayRedimmer();
    MInfoLIstboxOpen();
    AlertWindowPresenter::install();
    QWidget main;
    auto* info = inMainWindow<InfoListbox>(main);
    auto* iconButton = new XXIconFam(&main);
    iconButton->setGeometry(10, 410, 20, 16);
    main.show();
    IconFamilyPopups iconPopups;
    disclaimer::requestQuit = [] {};

    const struct {
        const char* known;    // a word of the title, or the class
        std::function<void()> open;
    } windows[] = {
        {"Rename Items", [] { renamerDialog::instance().MShowAndCalcfromstring(QString(), QString(), nullptr); }},
        {"Modify Renamer Templates", [] { renamerDialog::instance().MShowMod(QString(), nullptr); }},
        {"Modify Menu: Type/Creator",
         [] { ListboxPopUpManager::editor()({QString(), 100, 100, true, 1, QStringLiteral("Type/Creator")}); }},
        {"Find", [] { textfind::get()->openOn(nullptr); }},
        {"Customize Permissions", [] { TembryPermCustomizer::showwin(); }},
        {"Save meta data", [] { dialogMetaName::Mselfshowmodal(QStringLiteral("Holiday"), QStringLiteral("iptc")); }},
        {"Customize Area Order", [&] { InfoListSorter::instance()->showself(100, 120, info); }},
        {"Visible fields",
         [&] {
             InfoListActivator::instance()->Mshow(100, 120, 3, 19, QString(), false, QStringLiteral("Standard info"),
                                                  true, info);
         }},
        {"Field properties", [] { IPTCFieldProps::bringUp(); }},
        {"Set print margins", [] { textborders::instance()->exec(); }},
        {"Text statistics", [] { wordstat::showFor(QStringLiteral("Two words.")); }},
        {"History", [] { hist::instance()->show(); }},
        {"Path", [] { path::instance()->show(); }},
        {"Vorlagen", [] { Templates::instance()->show(); }},
        {"dialog2",
         [] {
             AlertRequest request;
             request.message = QStringLiteral("The item could not be renamed: a file of that name exists.");
             request.captions[0] = QStringLiteral("OK");
             request.captions[1] = QStringLiteral("Cancel");
             AlertPresenter::current().ask(request);
         }},
        {"Zoomkey",
         [] {
             QString keys;
             QString names;
             Zoomkey::get()->showhcwin(keys, names);
         }},
        {"splash", [] { splash::get()->showasInfo(); }},
        {"License", [] { disclaimer::get()->showModal(); }},
        {"Tip", [] { Tip::get()->show(); }},
        {"xw", [] { xw::get()->show(); }},
        {"Importing RTF", [] { ProgressWindow::instance()->show(); }},
        {"Icon family popup",
         [&] {
             const QPoint below = iconButton->mapToGlobal(QPoint(0, iconButton->height()));
             iconPopups.mshowicons(*iconButton, below.x(), below.y(), FolderItem());
         }},
        {"Magnifier", [&] { (new IMageinfoWin(&main))->show(); }},
    };
    // The developer console lays its object count under its buttons by design.
    const QString designedOverlaps = QStringLiteral("xw");
    for (const auto& w : windows) {
        SCOPED_TRACE(w.known);
        const QString known = QString::fromLatin1(w.known);
        const QStringList cut = cutTextsOf(known, w.open, [&](QWidget* window) {
            QStringList all = TextFit::cutTexts(window);
            if (known != designedOverlaps)
                all += TextFit::coveredTexts(window);
            return all;
        });
        EXPECT_EQ(cut.join(QLatin1Char('\n')).toStdString(), "");
    }
    AlertPresenter::install(nullptr);
}

// Every page of the preferences, its controls clear of the window's right edge and of the OK
// button below them by the margin the page list keeps from the left edge.
TEST_F(DialogTexts, NoPreferencesPageCutsItsTexts)
{
    const QStringList cut = cutTextsOf(QStringLiteral("Preferences"), [] { XXprefs::showPrefs(); }, [](QWidget* w) {
        auto* prefs = static_cast<XXprefs*>(w);
        const int margin = prefs->ListBox1->x();
        const QRect room(0, 0, prefs->width() - margin, prefs->PushButton1->y() - margin);
        QStringList all;
        for (int page = 0; page < XXprefs::kPageCount; ++page) {
            prefs->setpanel(page);
            for (const QString& text : TextFit::cutTexts(prefs) + TextFit::coveredTexts(prefs)
                                           + TextFit::strayControls(prefs->page(page), room))
                all.append(QStringLiteral("page %1: ").arg(page) + text);
        }
        return all;
    });
    EXPECT_EQ(cut.join(QLatin1Char('\n')).toStdString(), "");
}

// The info list's Path row shows as much of a long path as its cell holds, ending in an
// ellipsis where it leaves the rest out: it showed the path's first folders as if that were all.
TEST_F(DialogTexts, TheInfoListMarksAPathItCuts)
{
    using namespace InfoListboxModul;
    MinfoArrayRedimmer();
    MInfoLIstboxOpen();
    QWidget main;
    auto* info = inMainWindow<InfoListbox>(main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    info->Mopen();
    info->MopenCloseSUB();
    info->setEinfof(deepPicture());
    info->Minfo(false, false);
    int pathRow = -1;
    for (int row = 0; row < info->ListCount(); ++row) {
        if (info->Cell(row, 3) == QLatin1String("70"))
            pathRow = row;
    }
    ASSERT_GE(pathRow, 0);
    const QString path = info->Cell(pathRow, 1);
    ASSERT_TRUE(path.endsWith(QStringLiteral("/IMG_4711.jpg"))) << path.toStdString();
    const QString shown = shownIn(DrawnTexts::of(info->viewport()), info->cellRect(pathRow, 1));
    EXPECT_TRUE(wholeOrMarked(shown, path));
    EXPECT_NE(shown, path) << "the path fits: the test shows nothing";
}

// The catalog view shows every row's name whole, in the main window and torn off ("UserPrivileges",
// not "JserPrivileges"; "ParentDirID", not "arentDirID"), in the same face in both, and its value
// column widens with the window until a long value shows whole.
TEST_F(DialogTexts, TheCatalogViewShowsEveryNameWholeAndWidensItsValues)
{
    const FolderItem picture = deepPicture();
    QWidget main;
    auto* inMain = inMainWindow<catinfoListbox>(main);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    inMain->Mcatinfofill(picture);
    {
        SCOPED_TRACE("main window");
        expectNamesWholeAndValuesMarked(*inMain);
    }

    list3* window = list3::instance();
    window->showinfo(1);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    catinfoListbox* tornOff = window->Cati();
    EXPECT_EQ(QFontInfo(tornOff->font()).pixelSize(), QFontInfo(inMain->font()).pixelSize());
    tornOff->Mcatinfofill(picture);
    {
        SCOPED_TRACE("torn off");
        expectNamesWholeAndValuesMarked(*tornOff);
    }

    // An item that cannot be read puts its reason, a long value, on the first row.
    tornOff->Mcatinfofill(FolderItem::fromPath(workPath(QStringLiteral("gone.jpg"))));
    const int error = tornOff->errorRow();
    ASSERT_EQ(error, 0);
    const QString reason = tornOff->Cell(error, 2);
    const auto shownReason = [&] { return shownIn(DrawnTexts::of(tornOff->viewport()), tornOff->cellRect(error, 2)); };
    EXPECT_TRUE(wholeOrMarked(shownReason(), reason));
    const int narrow = tornOff->ColumnWidth(2);
    window->resize(QFontMetrics(tornOff->font()).horizontalAdvance(reason) + 400, window->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tornOff->ColumnWidth(2) > narrow; }, 5000));
    EXPECT_EQ(shownReason(), reason);
    {
        SCOPED_TRACE("torn off, wide");
        expectNamesWholeAndValuesMarked(*tornOff);
    }
    delete window;
}
