/*
 * Gives file-command tests a temporary home, the shared item set, and doubles for alerts, keys and
 * the application's shell. The shell turns the calls it gets, alerts aside, into short texts in
 * one list, so a test compares order and arguments together. A test fills the set, runs a command,
 * takes the list, and can compare the folder tree before and after by digest.
 */
#pragma once

#include "commands/support/ItemFiles.h"
#include "commands/support/ItemWitnesses.h"
#include "infolist/InfoListShell.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/SharedItemSet.h"
#include "desktop/AlertPresenter.h"
#include "desktop/FakeKeyTracker.h"
#include "items/FolderItem.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "commands/CommandsShell.h"
#include "text/TextShell.h"
#include "windows/WindowShell.h"
#include "windows/support/InstalledShell.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QStringList>

#include <memory>

// Records what the file commands ask of the application; installs itself while it lives.
class RecordingFileShell : public InstalledShell<WindowShell, TextShell, InfoListShell, InspectorShell, CommandsShell> {
public:
    // Leaves no entry in calls, so an alert that comes this way does not show up in take().
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override { calls << QStringLiteral("beep"); }
    void M_Frontcheck() override { calls << QStringLiteral("M_Frontcheck"); }
    void showpresenter() override { calls << QStringLiteral("showpresenter"); }
    void XXNextItem(bool a, bool b, int step) override
    {
        // The flags print as 1 or 0: true, false and -1 give "XXNextItem(1,0,-1)".
        calls << QStringLiteral("XXNextItem(%1,%2,%3)").arg(a).arg(b).arg(step);
    }
    void XXGetFinderSelection() override { calls << QStringLiteral("XXGetFinderSelection"); }
    void UseIptcStandard() override { calls << QStringLiteral("UseIptcStandard"); }
    void XXListFolder(const FolderItem& item) override { calls << QStringLiteral("XXListFolder(%1)").arg(item.Name()); }
    void MShowItemmmmmmmmmmm(const ShowOptions& o) override
    {
        // The six flags stand side by side in the order of the arg calls: previewButton and
        // errorMessage alone give "MShowItem(101000)".
        calls << QStringLiteral("MShowItem(%1%2%3%4%5%6)")
                     .arg(o.previewButton).arg(o.playNow).arg(o.errorMessage).arg(o.infoOnly).arg(o.noMetadata)
                     .arg(o.forceReload);
    }
    void MfileExeBatchInteger(const QString& c, int v) override { calls << QStringLiteral("Integer(%1,%2)").arg(c).arg(v); }
    void MfileExeBatchWOReload(const QString& c) override { calls << QStringLiteral("WOReload(%1)").arg(c); }
    void MfileExeBatchPreview(const QString& c) override { calls << QStringLiteral("Preview(%1)").arg(c); }
    void MfileExeBatchjpeg(const QString& c) override { calls << QStringLiteral("jpeg(%1)").arg(c); }
    void MfileExeBatchShellScripts(int code, const FolderItem& s) override
    {
        calls << QStringLiteral("ShellScripts(%1,%2)").arg(code).arg(s.Name());
    }
    void textEditorCommand(EditorCommand c) override
    {
        calls << QStringLiteral("textEditorCommand(%1)").arg(int(c));
    }
    // Empties the list as it hands it over, so each step of a test is compared by itself.
    QStringList take()
    {
        QStringList taken = calls;
        calls.clear();
        return taken;
    }
    QStringList calls;
};

// A temporary home with an item set of its own made current, the alerts and keys scripted.
class FileCommandTest : public ItemFiles<TempHomeTest> {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        resetSharedItemSet();
        m_items = std::make_unique<XZelmoArray>(*m_set);
    }
    // Undoes SetUp backwards: the array goes before the set it was built on is reset, and the home
    // goes last.
    void TearDown() override
    {
        m_items.reset();
        resetSharedItemSet();
        TempHomeTest::TearDown();
    }

    // The items as the set, shown as a group when there are several.
    void useItems(const QList<FolderItem>& items, bool group)
    {
        // The flag is the caller's and is not worked out from the number of items. Index 0 is made
        // current only after the fill.
        m_items->setGroupinfo(group);
        m_items->fill(items);
        m_items->setcurrTo(0);
    }

    // sha256sum of every file below root (links as their target text), by relative path.
    static QMap<QString, QString> survivors(const QString& root)
    {
        QMap<QString, QString> sums;
        // Hidden brings in dot files such as the "._" sidecars, and System brings in links whose
        // target is gone. Links to folders are listed but not entered.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            const QString relative = QDir(root).relativeFilePath(path);
            // Links are asked first because isDir() follows them: a link to a folder would
            // otherwise count as a folder.
            if (info.isSymLink())
                sums[relative] = QStringLiteral("-> ") + info.symLinkTarget();
            else if (info.isDir())
                sums[relative] = QStringLiteral("folder");
            else
                sums[relative] = shaByTool(path);
        }
        return sums;
    }
    static QString shaByTool(const QString& path) { return ItemWitnesses::sha256ByTool(path); }

    // Not owned: the set belongs to the whole process and outlives the fixture.
    ItemSet* const m_set = &ItemSet::shared();
    std::unique_ptr<XZelmoArray> m_items;
    RecordingAlertPresenter m_alerts;
    FakeKeyTracker m_keys;
    RecordingFileShell m_shell;
};
