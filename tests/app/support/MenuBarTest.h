#pragma once

#include "app/AppMenuHandlers.h"
#include "app/MainMenubar.h"
#include "app/MenuEnabling.h"
#include "app/support/MenuAppCommands.h"
#include "controls/TexteditClass.h"
#include "foundation/globalrunning.h"
#include "inspector/AreaLayoutModel.h"
#include "desktop/ApplicationMenuBar.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "support/TempHome.h"
#include "windows/Win.h"
#include "windows/WindowShell.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// A fresh menu bar in a window of its own for every test, its handlers and enabling pass
// installed, start-up finished, no lock, no presentation, no focused editor.
class MenuBarTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        resetState();
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        bar = MainMenubar::instance();
        layout->setMenuBar(bar);
        MenuEnabling::install();
        AppMenuHandlers::ApplicationAddMenuHandlers(bar);
    }

    void TearDown() override
    {
        ApplicationMenuBar::setEnabler({});
        host.reset();            // takes the bar with it; the next test builds a new one
        resetState();
        StringKonstanten::Estartupfertig = false;
        TempHomeTest::TearDown();
    }

    static void resetState()
    {
        StringKonstanten::Estartupfertig = true;
        globalrunning::EdialogLock = 0;
        globalrunning::EcurrEditField = nullptr;
        globalrunning::Eresizeredraw = false;
        AreaLayoutModel::current().setEzuS(0);
        AreaLayoutModel::current().setEzuQP(0);
        AreaLayoutModel::current().setEzu1(1);
        AreaLayoutModel::current().setEzu2(1);
        AreaLayoutModel::current().setEzu3(1);
        AreaLayoutModel::current().setEzu4(1);
        Masse::ESH1s.clear();
        Masse::ESH2s.clear();
        Masse::ESH3s.clear();
        Win::EEmbeddAllWins = false;
        WindowShell::Menublocker = false;
        WindowShell::EFinalQuit = false;
        QGuiApplication::clipboard()->clear();
    }

    QAction* item(const char* name) const { return ApplicationMenuBar::findItem(bar, QLatin1String(name)); }

    // Chooses the item as the user would once a pass enabled it.
    void choose(const char* name) const
    {
        QAction* a = item(name);
        a->setEnabled(true);
        a->trigger();
    }

    // The named items (submenu parents included) that answer the question, in menu order.
    template <typename Test>
    QStringList namesWhere(Test test) const
    {
        QStringList names;
        for (QAction* a : bar->itemsInOrder()) {
            if (!a->isSeparator() && !a->objectName().isEmpty() && test(a))
                names << a->objectName();
        }
        return names;
    }
    QStringList enabledNames() const { return namesWhere([](QAction* a) { return a->isEnabled(); }); }
    QStringList hiddenNames() const { return namesWhere([](QAction* a) { return !a->isVisible(); }); }

    MenuAppCommands app;
    std::unique_ptr<QWidget> host;
    MainMenubar* bar = nullptr;
};
