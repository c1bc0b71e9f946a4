#pragma once

#include "app/AppSubsystems.h"
#include "app/openDocTimer.h"
#include "commands/CommandsShell.h"
#include "infolist/InfoListShell.h"
#include "inspector/InspectorShell.h"
#include "items/FolderItem.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

class AppleEventHandler;
class AreaControls;
class CommandControls;
class FontDatabaseWarmUp;
class AreaHeaderControls;
class CatInfoControls;
class LabelControls;
class IconControls;
class NavigationControls;
class PreviewControls;
class PermControls;
class RenamerControls;
class TembryrenamerClass;
class TerminationSignals;
class TornOffWindows;
class SlideshowHosts;
struct AppleEventMessage;

// The application object: one for the whole run. It receives the application's events (open,
// quit, Apple events, opened documents, activation, exceptions that reached the event loop),
// runs the two start-up steps and the quit, and keeps the values several subsystems share.
// Its operations and shared values are static, so they are reached through the class. It
// answers what each floor below asks of it through that floor's own interface, installed in
// all of them while it lives. Its work is split by job: App.cpp (made and torn down),
// AppStartUp, AppQuit, AppEvents, AppAppleEvents, AppVolumeNames, AppConsole, and one file
// for the answers to each floor's interface.
class App : public QApplication,
            public WindowShell,
            public TextShell,
            public InfoListShell,
            public InspectorShell,
            public CommandsShell,
            public AppSubsystems {
    Q_OBJECT
public:
    App(int& argc, char** argv);
    ~App() override;

    // The running application object; null before it exists.
    static App* instance();

    // Shared values. The shown item and what the display learnt of it live in the item set.
    static inline QString EProcCreator;              // creator code of the front process
    static inline bool vnull = false;                // quit without closing windows or writing files
    static inline std::unique_ptr<openDocTimer> odt;
    static inline FolderItem odf;                    // the last document opened on the application

    // Asks the framework to quit; tests record the request instead.
    static inline std::function<void()> requestQuit;

    // Start-up: Open tests the system and runs MOpen, which ends in MOpen2. Both answer false
    // when start-up stopped before its end.
    static void Open();
    static bool MOpen();
    static bool MOpen2();
    static void MgetMeInfo();

    // Two mounted volumes with equal display names; name receives that name.
    static bool MVolumeNameEqualcheck(QString& name);
    static bool MVolumeNameEqualcheck();

    // The comparison behind it: an empty slot is a volume that could not be read.
    static bool equalVolumeName(const QStringList& names, QString& name);

    // The styled-text field with the keyboard focus, for the Edit and File menus.
    TextEditorFocus textEditorFocus() override;
    void textEditorCommand(EditorCommand command) override;
    // The hex view with the keyboard focus.
    bool hexViewFocused() override;
    void hexViewCommand(EditorCommand command) override;

    // Quit.
    static void MQuit();
    static void Mwriterawtexttypes();
    // A quit from outside (the session ends, a termination signal): final, so it is not
    // turned into zooming out, and prompt: an alert up is taken as cancelled and no window,
    // menu or wait holds it back.
    static void finalQuit();
    // Set when the start-up read the raw-text list, so a list never read is never written.
    static inline bool rawTypesRead = false;

    // Apple events and opened documents.
    static bool HandleAppleEvent(const AppleEventMessage& event);
    static void HandleAE_sfss(const AppleEventMessage& event);
    static void OpenDocument(const FolderItem& item);
    static void handlefiledrop(const FolderItem& item);
    static void handlefiledropEXE();
    // Routes the socket's events to the two handlers above.
    static AppleEventHandler& appleEventHandler();

    // Activation and exceptions that reached the event loop.
    static void Activate();
    static void Deactivate();
    static bool UnhandledException(std::exception_ptr error);

    // The command-button row: every slot emptied (no last used slot, -1), or the standard
    // set. The arguments have no effect.
    static void SymbolsDeleteAll(int n);
    static void SymbolsToStandard(int mode);

    // The program's alert: one button per non-empty caption (none: its own "OK"); answers the
    // number of the caption pressed, 0 when the alert closed otherwise.
    static int showAlert(const QString& text, const QString& b1, const QString& b2, const QString& b3);

    // The developer console's test buttons that act on the main window's views.
    static void installConsoleTargets();

    bool notify(QObject* receiver, QEvent* event) override;

    // What the floors below ask of the application, each through its own interface.
    int alert(const QString& text, const QString& b1, const QString& b2, const QString& b3) override;
    void beep() override;
    void IconFamilyClose() override;
    bool hasMenuCommand(MenuCommand command) override;
    void mshowabout() override;
    void MShowPrefs() override;
    // The layout model's state, for the floors below the inspector.
    int ezu1() override;
    int ezu3() override;
    int ezu4() override;
    int EzuS() override;
    int ezuQP() override;
    // Zooming the main window and following the application in front.
    void Mzoomin() override;
    void Mzoomout() override;
    void XXcheckFrontApp() override;
    void M_Frontcheck() override;
    void XXswitchWindow(bool front) override;
    // The main window: made and opened (the first start's size set first), shown with the
    // menu bar when no other window carries it, and whether it is shown (parked counts).
    void MopenList() override;
    void showMainWindow() override;
    bool mainWindowVisible() override;
    // The item set: the given items in order, or one item alone, shown at once.
    bool showItemSet(const QStringList& paths) override;
    void XXListFolder(const FolderItem& item) override;
    // The item display: a request, the re-display after a control changed the item, and the
    // program's own write to the shown item.
    void MShowItemmmmmmmmmmm(const ShowOptions& options) override;
    void MShowItemReload(const QString& kind) override;
    // The file-command dispatcher (commands/FileCommands).
    void MFileCommand(const QString& command) override;
    void MFileCommand(const QString& command, int code, const FolderItem& item) override;
    void MfileExeBatch(const QString& command, bool flag, int value) override;
    void MfileExeBatchWOReload(const QString& command) override;
    void MfileExeBatchPreview(const QString& command) override;
    void MfileExeBatchjpeg(const QString& transformation) override;
    void MfileExeBatchShellScripts(int code, const FolderItem& script) override;
    void UseIptcStandard() override;
    void SetLastUpdateTime() override;
    // The enablers, read again from their folders.
    void XXELoadEnabler() override;
    // Selection following and stepping in the item set, on the main window when it exists;
    // its header button that shows whether the program is in front.
    void XXGetFinderSelection() override;
    void XXStopAutoscan() override;
    void XXSwitchAutoScan() override;
    void XXsetGroupinfo() override;
    bool selectionShownAsGroup() override;
    void redrawFrontStateButton() override;
    int currentItemCount() override;
    bool currentItemIsAlias() override;
    void XXNextItem(bool last, bool first, int direction) override;
    // The info list's start-up step: identifiers, the area order checked, the areas present.
    void MInfoLIstboxOpen() override;
    // The info list's Permissions rows, named from the account tables.
    int Getpermissiontranslation(int kind, const FolderItem& item, PermissionTexts& texts) override;
    void newPermissionModel() override;
    int GetToolpathes() override;
    int GetMyPermissions() override;
    // The preview: re-shown after an area opened, the quick preview opened and closed, the
    // presentation switched.
    void MShowItemmmmmmmmmmmCheckImage(const ShowOptions& options) override;
    void MopenQuickprev(bool open) override;
    void showpresenter() override;
    // The running presentation ends; its panel too when closePanel. Steps through it.
    void endPresentation(bool closePanel) override;
    void mdostep(int step) override;
    // The History, Path and templates windows: opened at start when they were open at the
    // last quit, and the first two shown (made when needed) from the menus and buttons.
    void Mopenhist() override;
    void Mopenpath() override;
    void Mopentemp() override;
    void MshowHistorywindow() override;
    void Mshowpathwindow() override;
    void showFieldProperties() override;
    // The main window's areas, their placement and the window reset (inspector/AreaOperations).
    void MopenList1() override;
    void MopenList2() override;
    void MopenList3() override;
    void MopenList4() override;
    void MposAll(bool fitHeight, bool second) override;
    void NoWindowUpdates(bool on) override;
    void foldPreviewBack() override;
    void Mwindowreset() override;

    // The start-up's steps in the windows and lists built beside the application object, in
    // the order MOpen and MOpen2 first run them; each is a direct call. Tests put recorders in
    // their place to see the order.
    struct StartUpSteps {
        std::function<bool()> showDisclaimer;        // true when the user agreed
        std::function<void()> EnableMenuItems;
        std::function<bool()> readKindLists;         // true when the raw-text list was read
        std::function<void()> showDeveloperConsole;
        std::function<void()> parkFNWindow;          // the note window, made once and parked
        std::function<void()> showTips;
    };
    static StartUpSteps startUpSteps;

protected:
    bool event(QEvent* event) override;

private:
    void applicationStateChanged(Qt::ApplicationState state);
    // Installs this object as every floor's application, or takes it out of each again.
    void installShells(bool on);
    // Asks the framework to quit (the tests' recorder when one is set).
    static void quitNow();
    // The hot-key and dock objects made by the start-up, gone before the window system is.
    static void installHotKeyObjects();
    static void releaseHotKeyObjects();

    // First member: started before anything else is built, joined after all else is gone.
    std::unique_ptr<FontDatabaseWarmUp> m_fontWarmUp;
    std::unique_ptr<TerminationSignals> m_signals;
    // The main window's controls of the floors above the window, there before the window is
    // made; each hands on what it does not make to the one made before it.
    std::unique_ptr<PreviewControls> m_previewControls;
    std::unique_ptr<CatInfoControls> m_catInfoControls;
    std::unique_ptr<NavigationControls> m_navigationControls;
    std::unique_ptr<CommandControls> m_commandControls;
    std::unique_ptr<LabelControls> m_labelControls;
    std::unique_ptr<IconControls> m_iconControls;
    std::unique_ptr<RenamerControls> m_renamerControls;
    std::unique_ptr<PermControls> m_permControls;
    std::unique_ptr<AreaControls> m_areaControls;
    std::unique_ptr<AreaHeaderControls> m_areaHeaderControls;
    // The windows of torn-off areas.
    std::unique_ptr<TornOffWindows> m_tornOffWindows;
    // The presentation's views among the preview hosts, over the torn-off windows'.
    std::unique_ptr<SlideshowHosts> m_slideshowHosts;
    // The rename engine the batch jobs ask for new names.
    std::unique_ptr<TembryrenamerClass> m_renameRules;
    Qt::ApplicationState m_state = Qt::ApplicationInactive;
};
