#include "app/Tip.h"
#include "app/disclaimer.h"
#include "app/splash.h"
#include "app/xw.h"
#include "commands/XXIconFam.h"
#include "commands/Appsearch.h"
#include "commands/dialogMetaName.h"
#include "controls/support/TextFit.h"
#include "icons/iconFamilyPop.h"
#include "infolist/IPTCFieldProps.h"
#include "infolist/InfoListActivator.h"
#include "infolist/InfoListSorter.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/ListboxPopUpManager.h"
#include "inspector/Templates.h"
#include "inspector/hist.h"
#include "inspector/path.h"
#include "permissions/TembryPermCustomizer.h"
#include "desktop/AlertPresenter.h"
#include "prefs/XXprefs.h"
#include "prefs/support/SettingsTest.h"
#include "preview/IMageinfoWin.h"
#include "renamer/renamerDialog.h"
#include "text/ProgressWindow.h"
#include "text/textborders.h"
#include "text/textfind.h"
#include "text/wordstat.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/Zoomkey.h"

#include <QApplication>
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
};

}

TEST_F(DialogTexts, NoWindowCutsItsTexts)
{
    using namespace InfoListboxModul;
    MinfoArrayRedimmer();
    MInfoLIstboxOpen();
    AlertWindowPresenter::install();
    QWidget main;
    main.setWindowTitle(QStringLiteral("Pendrimory"));
    auto* info = new InfoListbox(&main);
    info->setGeometry(0, 0, 260, 400);
    auto* iconButton = new XXIconFam(&main);
    iconButton->setGeometry(10, 410, 20, 16);
    main.resize(265, 500);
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

// Every page of the preferences.
TEST_F(DialogTexts, NoPreferencesPageCutsItsTexts)
{
    const QStringList cut = cutTextsOf(QStringLiteral("Preferences"), [] { XXprefs::showPrefs(); }, [](QWidget* w) {
        auto* prefs = static_cast<XXprefs*>(w);
        QStringList all;
        for (int page = 0; page < XXprefs::kPageCount; ++page) {
            prefs->setpanel(page);
            for (const QString& text : TextFit::cutTexts(prefs) + TextFit::coveredTexts(prefs))
                all.append(QStringLiteral("page %1: ").arg(page) + text);
        }
        return all;
    });
    EXPECT_EQ(cut.join(QLatin1Char('\n')).toStdString(), "");
}
