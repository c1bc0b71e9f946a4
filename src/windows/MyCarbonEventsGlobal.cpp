#include "windows/MyCarbonEventsGlobal.h"

#include "app/Masse.h"
#include "app/StringKonstanten.h"
#include "app/ZelmoGlobals.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "platform/FourCharCode.h"
#include "platform/FrontApplication.h"
#include "platform/HotKeys.h"
#include "platform/MacKeyCodes.h"
#include "platform/TickCount.h"
#include "windows/AppCommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

namespace {

constexpr int kShowHideKey = 1;
constexpr int kSelectionKey = 2;
constexpr int kQuickPreviewKey = 3;
constexpr qint64 kLongPressTicks = 60;

struct DockItem {
    const char* text;
    const char* command;    // empty for the separator
};

constexpr DockItem kDockItems[] = {
    {"Get Selection", "FIN1"},
    {"-", ""},
    {"Get Selection Automatically", "FIN3"},
    {"Treat selection as group", "FIN4"},
};

bool dialogLocked()
{
    return globalrunning::EdialogLock > 0;
}

bool ourSignature(quint32 signature)
{
    // Four-character codes are compared as texts.
    return FourCharCode::toText(signature) == Masse::EmyCreatorCode;
}

}

MyCarbonEventsGlobal::MyCarbonEventsGlobal()
    : tickCount(&TickCount::now)
{
}

MyCarbonEventsGlobal::~MyCarbonEventsGlobal()
{
    if (m_listening)
        qApp->removeEventFilter(this);
    delete m_tray;
}

void MyCarbonEventsGlobal::Listen()
{
    try {
        if (m_listening)
            return;
        m_listening = true;
        HotKeys* hotKeys = HotKeys::instance();
        connect(hotKeys, &HotKeys::pressed, this, &MyCarbonEventsGlobal::HotKeyPressed);
        connect(hotKeys, &HotKeys::released, this, &MyCarbonEventsGlobal::HotKeyReleased);
        FrontApplication* front = FrontApplication::instance();
        front->setOwnCreatorCode(Masse::EmyCreatorCode);
        connect(front, &FrontApplication::switched, this, &MyCarbonEventsGlobal::ApplicationSwitched);
        connect(front, &FrontApplication::launched, this, &MyCarbonEventsGlobal::ApplicationLaunched);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                ApplicationActived();
            else
                ApplicationDeactived();
        });
        qApp->installEventFilter(this);

        // The tray stands in for the Dock icon where the desktop has one.
        if (QSystemTrayIcon::isSystemTrayAvailable()) {
            m_trayMenu = std::make_unique<QMenu>();
            connect(m_trayMenu.get(), &QMenu::aboutToShow, this, [this] {
                m_trayMenu->clear();
                if (QMenu* menu = ApplicationGetDockTileMenu())
                    m_trayMenu->addActions(menu->actions());
            });
            QIcon icon = QApplication::windowIcon();
            if (icon.isNull())
                icon = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
            m_tray = new QSystemTrayIcon(icon);
            m_tray->setToolTip(Masse::EmyName);
            m_tray->setContextMenu(m_trayMenu.get());
            m_tray->show();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.Listen"));
    }
}

void MyCarbonEventsGlobal::ApplicationActived()
{
    try {
        AppCommands* app = AppCommands::current();
        if (!app || !StringKonstanten::Estartupfertig || Masse::EzuS == 1)
            return;
        app->M_Frontcheck();
        app->Mzoomin();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationActived"));
    }
}

void MyCarbonEventsGlobal::ApplicationDeactived()
{
    try {
        if (AppCommands* app = AppCommands::current())
            app->IconFamilyClose();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationDeactived"));
    }
}

void MyCarbonEventsGlobal::ApplicationLaunched()
{
    // A new application may have come to the front: the same check as a switch.
    ApplicationSwitched();
}

void MyCarbonEventsGlobal::ApplicationSwitched()
{
    try {
        AppCommands* app = AppCommands::current();
        if (app && StringKonstanten::Estartupfertig)
            app->XXcheckFrontApp();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationSwitched"));
    }
}

void MyCarbonEventsGlobal::HotKeyPressed(quint32 signature, int id)
{
    try {
        AppCommands* app = AppCommands::current();
        if (!app)
            return;
        if (dialogLocked()) {
            app->beep();
            return;
        }
        if (!StringKonstanten::Estartupfertig || !ourSignature(signature))
            return;
        switch (id) {
        case kShowHideKey:
            if (Masse::ezu1 == 1)
                app->Mzoomout();
            else
                app->Mzoomin();
            break;
        case kSelectionKey:
            // A parked main window still counts as visible: the selection comes without it.
            if (!app->mainWindowVisible())
                app->Mzoomin();
            app->XXGetFinderSelection();
            break;
        case kQuickPreviewKey:
            if (Masse::EzuS == 1)
                break;
            app->MopenQuickprev(Masse::ezuQP == 0);
            lastdownofkey3 = static_cast<double>(tickCount());
            break;
        default:
            break;
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.HotKeyPressed"));
    }
}

void MyCarbonEventsGlobal::HotKeyReleased(quint32 signature, int id)
{
    try {
        AppCommands* app = AppCommands::current();
        if (!app)
            return;
        if (dialogLocked()) {
            app->beep();
            return;
        }
        if (!StringKonstanten::Estartupfertig || !ourSignature(signature) || id != kQuickPreviewKey
            || Masse::EzuS == 1)
            return;
        // Held for more than a second: the preview showed only while the key was down.
        if (static_cast<double>(tickCount()) - lastdownofkey3 > kLongPressTicks)
            app->MopenQuickprev(false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.HotKeyReleased"));
    }
}

QMenu* MyCarbonEventsGlobal::ApplicationGetDockTileMenu()
{
    try {
        AppCommands* app = AppCommands::current();
        if (dialogLocked()) {
            if (app)
                app->beep();
            return nullptr;
        }
        auto menu = std::make_unique<QMenu>(QStringLiteral("Dockmenu"));
        for (const DockItem& item : kDockItems) {
            const QString text = QString::fromLatin1(item.text);
            if (text == QLatin1String("-")) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(text);
            const quint32 command = FourCharCode::fromText(QString::fromLatin1(item.command));
            action->setData(command);
            bool checked = false;
            if (command == FourCharCode::fromText(QStringLiteral("FIN3")))
                checked = ZelmoGlobals::XXAutoScan;
            else if (app && command == FourCharCode::fromText(QStringLiteral("FIN4")))
                checked = app->selectionShownAsGroup();
            if (checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            connect(action, &QAction::triggered, this, [this, command] { ProcessCommand(command); });
        }
        m_dockmenu = std::move(menu);
        return m_dockmenu.get();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ApplicationGetDockTileMenu"));
        return nullptr;
    }
}

bool MyCarbonEventsGlobal::ProcessCommand(quint32 commandId)
{
    try {
        AppCommands* app = AppCommands::current();
        if (!app || !StringKonstanten::Estartupfertig || dialogLocked())
            return false;
        globalrunning::ccc(QStringLiteral("Process Command with ID ") + QString::number(commandId) + QStringLiteral("."));
        if (!m_dockmenu)
            return false;
        const QString command = FourCharCode::toText(commandId);
        if (command == QLatin1String("FIN1")) {
            app->XXGetFinderSelection();
            return true;
        }
        if (command == QLatin1String("FIN3")) {
            app->XXSwitchAutoScan();
            return true;
        }
        if (command == QLatin1String("FIN4")) {
            app->XXsetGroupinfo();
            return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.ProcessCommand"));
        return false;
    }
}

bool MyCarbonEventsGlobal::KeyboardRawKeyDown(int keyCode)
{
    try {
        AppCommands* app = AppCommands::current();
        if (app && Masse::EzuS == 1 && keyCode == MacKeyCodes::kEscapeKey)
            app->endPresentation(true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MyCarbonEventsGlobal.KeyboardRawKeyDown"));
    }
    return false;    // the key goes on to the window's own handling
}

bool MyCarbonEventsGlobal::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // A key press travels up from the focus widget; take it once, where it starts.
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (target && watched == target) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) {
            const int code = MacKeyCodes::macCodeForQtKey(key->key(), key->modifiers() & Qt::KeypadModifier);
            if (code >= 0)
                KeyboardRawKeyDown(code);
        }
    }
    return QObject::eventFilter(watched, event);
}
