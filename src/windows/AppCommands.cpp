#include "windows/AppCommands.h"

namespace {

class NoShell : public AppCommands {
public:
    void Mzoomin() override {}
    void Mzoomout() override {}
    void XXcheckFrontApp() override {}
    void M_Frontcheck() override {}
    void MopenQuickprev(bool) override {}
    void IconFamilyClose() override {}
    bool mainWindowVisible() override { return false; }
    void XXGetFinderSelection() override {}
    void XXSwitchAutoScan() override {}
    void XXsetGroupinfo() override {}
    bool selectionShownAsGroup() override { return false; }
    void endPresentation(bool) override {}
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}
};

}

AppCommands& AppCommands::standard()
{
    static NoShell none;
    return none;
}
