/*
 * Turns the calls that menu code makes on the application object into a list of strings, so that a
 * test can compare names, arguments and order in one step. Commands append their text to calls,
 * and take() hands the list over and empties it. Questions such as the item count or the focused
 * editor are answered without leaving an entry, so asking them does not disturb a comparison.
 * yes() and describe() give flags and options one fixed spelling.
 */
#pragma once

#include "app/BuiltMenuCommands.h"
#include "app/support/AppShells.h"

#include <QSet>
#include <QStringList>

// Stands in for the application object behind the menu bar: records every command in order and
// answers the menus' questions from fields the test sets. Installs itself while it lives.
class MenuAppCommands : public AppShells {
public:

    void Mzoomin() override { calls << "Mzoomin"; }
    void Mzoomout() override { calls << "Mzoomout"; }
    void XXcheckFrontApp() override { calls << "XXcheckFrontApp"; }
    void M_Frontcheck() override { calls << "M_Frontcheck"; }
    void MopenQuickprev(bool open) override { calls << "MopenQuickprev(" + yes(open) + ")"; }
    void IconFamilyClose() override { calls << "IconFamilyClose"; }
    // A fixed answer that no field changes, like selectionShownAsGroup() below, which is always
    // false.
    bool mainWindowVisible() override { return true; }
    void XXGetFinderSelection() override { calls << "XXGetFinderSelection"; }
    void XXSwitchAutoScan() override { calls << "XXSwitchAutoScan"; }
    void XXsetGroupinfo() override { calls << "XXsetGroupinfo"; }
    bool selectionShownAsGroup() override { return false; }
    void endPresentation(bool closePanel) override { calls << "endPresentation(" + yes(closePanel) + ")"; }
    // Records only the message; the other three texts are dropped. The answer is always 1, so code
    // that branches on the reply takes only that branch here.
    int alert(const QString& text, const QString&, const QString&, const QString&) override
    {
        calls << "alert:" + text;
        return 1;
    }
    void beep() override { calls << "beep"; }

    // Every command is there unless the test leaves it out; with shipped set, only what the
    // program itself has built.
    bool hasMenuCommand(MenuCommand command) override
    {
        // A command in missing is refused whatever shipped says. Otherwise the answer is true
        // while shipped is false, and that of BuiltMenuCommands once it is true. The set holds the
        // enum's number, so a test must insert the value cast to int.
        return !missing.contains(static_cast<int>(command)) && (!shipped || BuiltMenuCommands::has(command));
    }
    void MFileCommand(const QString& command) override { calls << "MFileCommand(" + command + ")"; }
    void MFileCommand(const QString& command, int code, const FolderItem& item) override
    {
        // A call with code 0 and a nil item is recorded like the short form, so a test need not
        // care which overload was used: "MFileCommand(X)". Code 5 gives "MFileCommand(X,5)", and
        // code 0 with a real item "MFileCommand(X,0)"; the item itself is not in the text.
        if (code == 0 && item.isNil())
            MFileCommand(command);
        else
            calls << QStringLiteral("MFileCommand(%1,%2)").arg(command).arg(code);
    }
    void MfileExeBatch(const QString& command, bool flag, int value) override
    {
        // The first arg() fills %1 and %2 together and the second the number: command X with true
        // and 2 gives "MfileExeBatch(X,true,2)".
        calls << QStringLiteral("MfileExeBatch(%1,%2,%3)").arg(command, yes(flag)).arg(value);
    }
    void MfileExeBatchWOReload(const QString& command) override { calls << "MfileExeBatchWOReload(" + command + ")"; }
    void MfileExeBatchPreview(const QString& command) override { calls << "MfileExeBatchPreview(" + command + ")"; }
    void MfileExeBatchjpeg(const QString& command) override { calls << "MfileExeBatchjpeg(" + command + ")"; }
    // The number is ignored; the script is recorded by its Name() alone, so scripts of the same
    // name in different folders look alike.
    void MfileExeBatchShellScripts(int, const FolderItem& script) override
    {
        calls << "MfileExeBatchShellScripts(" + script.Name() + ")";
    }
    void UseIptcStandard() override { calls << "UseIptcStandard"; }
    int currentItemCount() override { return items; }
    bool currentItemIsAlias() override { return alias; }
    void MShowPrefs() override { calls << "MShowPrefs"; }
    void mshowabout() override { calls << "mshowabout"; }
    void Qwebsite() override { calls << "Qwebsite"; }
    void Qversioncheck() override { calls << "Qversioncheck"; }
    void qsupport() override { calls << "qsupport"; }
    void MshowHistorywindow() override { calls << "MshowHistorywindow"; }
    void Mshowpathwindow() override { calls << "Mshowpathwindow"; }
    void showFieldProperties() override { calls << "showFieldProperties"; }
    void MopenList2() override { calls << "MopenList2"; }
    void MopenList3() override { calls << "MopenList3"; }
    void MopenList4() override { calls << "MopenList4"; }
    void MposAll(bool relayout, bool redraw) override { calls << "MposAll(" + yes(relayout) + "," + yes(redraw) + ")"; }
    void foldPreviewBack() override { calls << "foldPreviewBack"; }
    // The recorded name is shorter than the method's: a test expects "MShowItem" followed by the
    // options in brackets, and "MShowItemCheckImage" for the next one.
    void MShowItemmmmmmmmmmm(const ShowOptions& o) override { calls << "MShowItem" + describe(o); }
    void MShowItemmmmmmmmmmmCheckImage(const ShowOptions& o) override { calls << "MShowItemCheckImage" + describe(o); }
    void showpresenter() override { calls << "showpresenter"; }
    void mdostep(int step) override { calls << QStringLiteral("mdostep(%1)").arg(step); }
    void XXNextItem(bool a, bool b, int step) override
    {
        calls << "XXNextItem(" + yes(a) + "," + yes(b) + "," + QString::number(step) + ")";
    }
    void Mwindowreset() override { calls << "Mwindowreset"; }
    TextEditorFocus textEditorFocus() override { return text; }
    bool hexViewFocused() override { return hex; }
    // The command is recorded as its enum number, and the prefix, text or hex, tells which of the
    // two editors received it.
    void textEditorCommand(EditorCommand command) override { calls << QStringLiteral("text(%1)").arg(static_cast<int>(command)); }
    void hexViewCommand(EditorCommand command) override { calls << QStringLiteral("hex(%1)").arg(static_cast<int>(command)); }

    // Copies the list before clearing it, so the next take() returns only what was called since
    // this one.
    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }

    static QString yes(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

    // Lists the options that are set, in the order of the checks below and not in the order a
    // caller set them. With previewButton and infoOnly it gives "(preview,info)", with none of
    // them "()".
    static QString describe(const ShowOptions& o)
    {
        QStringList set;
        if (o.previewButton) set << "preview";
        if (o.playNow) set << "play";
        if (o.errorMessage) set << "error";
        if (o.infoOnly) set << "info";
        if (o.noMetadata) set << "nometa";
        if (o.forceReload) set << "reload";
        return "(" + set.join(',') + ")";
    }

    QStringList calls;
    QSet<int> missing;          // commands of subsystems the test leaves out
    bool shipped = false;       // answer hasMenuCommand as the program does
    // What currentItemCount() answers; at the default 0 the menus see no current item until a test
    // raises it.
    int items = 0;
    bool alias = false;
    TextEditorFocus text;
    bool hex = false;
};
