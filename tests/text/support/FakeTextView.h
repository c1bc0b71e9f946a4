/*
 * Lets code that drives a text view run without an editor: commands append their name to one list,
 * while plain queries answer from public fields and leave the list alone. A test sets the fields
 * first, hands the object over as the view, then reads the list and the changed flag. That flag is
 * shared state, moved by the change, save and emptying calls and read back by the save check.
 */
#pragma once

#include "text/Textworks_i.h"

#include <QStringList>

// A text view for the callers of the text-view interface: it keeps the changed flag and the item,
// and lists the operations it was asked for, by name, in order.
class FakeTextView : public Textworks_i {
public:
    void setfont(const QString&) override { calls << "setfont"; }
    void setsize(int) override { calls << "setsize"; }
    void mtoggleunderline() override { calls << "mtoggleunderline"; }
    void mtoggleitalic() override { calls << "mtoggleitalic"; }
    void mtogglebold() override { calls << "mtogglebold"; }
    void find(const QString&) override { calls << "find"; }
    bool F_findnext(const QString&, const QString&, bool, bool, bool, bool, bool, bool) override
    {
        calls << "F_findnext";
        return false;
    }
    bool F_replaceAll(const QString&, const QString&, bool, bool, bool) override
    {
        calls << "F_replaceAll";
        return false;
    }
    void mtogglecondensed() override { calls << "mtogglecondensed"; }
    void mtoggleoutline() override { calls << "mtoggleoutline"; }
    void mtoggleextend() override { calls << "mtoggleextend"; }
    void setcase(const QString&) override { calls << "setcase"; }
    void setcolor(const QColor&) override { calls << "setcolor"; }
    void initfind() override { calls << "initfind"; }
    void TpageSetup() override { calls << "TpageSetup"; }
    void Tprint() override { calls << "Tprint"; }
    void setalignment(const QString&) override { calls << "setalignment"; }
    void showMargins() override { calls << "showMargins"; }
    void setfieldfocus() override { calls << "setfieldfocus"; }
    void haschanged() override
    {
        calls << "haschanged";
        unsaved = true;
    }
    int Loadremaining(const FolderItem&) override
    {
        calls << "Loadremaining";
        return loadRemainingResult;
    }
    // Not listed, so a caller may ask as often as it likes without upsetting an expected list of
    // calls.
    bool checkSave() override { return unsaved; }
    void showstats() override { calls << "showstats"; }
    QTextEdit* GetHelperfield() override { return nullptr; }
    void SetRTFLoadStatus(int, const FolderItem&) override { calls << "SetRTFLoadStatus"; }
    QWidget* myWindow() override { return window; }
    void Empty() override
    {
        calls << "Empty";
        unsaved = false;
    }
    int save() override
    {
        calls << "save";
        // The flag is overwritten, not merely cleared: 0 leaves the view saved, while 5 makes even
        // an unchanged view unsaved.
        unsaved = saveResult != 0;
        return saveResult;
    }
    FolderItem getMyf() override { return item; }
    void null() override
    {
        calls << "null";
        unsaved = false;
    }

    // A fresh view already counts as changed; a test that needs a saved one sets this to false
    // first.
    bool unsaved = true;
    int loadRemainingResult = 0;
    int saveResult = 0;          // a save that did not happen keeps the edit
    FolderItem item;
    QWidget* window = nullptr;
    QStringList calls;
};
