/*
 * Keeps an ordered record of what the window code asks of its shell. Construction installs the
 * object, so it must exist before the code under test runs. Commands are written to calls and may
 * change the answer fields, which lets a test follow a toggle through several steps. Alerts go to
 * a list of their own, so their order among the commands is not kept.
 */
#include "windows/support/RecordingWindowShell.h"

#include "settings/ZelmoGlobals.h"

RecordingWindowShell::RecordingWindowShell()
{
    install(this);
}

void RecordingWindowShell::Mzoomin()
{
    calls << QStringLiteral("Mzoomin");
    if (zoomChangesState)
        zoomedIn = 1;
}

void RecordingWindowShell::Mzoomout()
{
    calls << QStringLiteral("Mzoomout");
    if (zoomChangesState)
        zoomedIn = 0;
}

void RecordingWindowShell::XXcheckFrontApp() { calls << QStringLiteral("XXcheckFrontApp"); }
void RecordingWindowShell::M_Frontcheck() { calls << QStringLiteral("M_Frontcheck"); }

void RecordingWindowShell::MopenQuickprev(bool open)
{
    calls << (open ? QStringLiteral("MopenQuickprev(true)") : QStringLiteral("MopenQuickprev(false)"));
    // Follows the command whatever zoomChangesState says; that switch covers only the two zoom
    // commands.
    quickPreview = open ? 1 : 0;
}

void RecordingWindowShell::IconFamilyClose() { calls << QStringLiteral("IconFamilyClose"); }
bool RecordingWindowShell::mainWindowVisible() { return visible; }
void RecordingWindowShell::XXGetFinderSelection() { calls << QStringLiteral("XXGetFinderSelection"); }

void RecordingWindowShell::XXSwitchAutoScan()
{
    calls << QStringLiteral("XXSwitchAutoScan");
    ZelmoGlobals::XXAutoScan = !ZelmoGlobals::XXAutoScan;
}

void RecordingWindowShell::XXsetGroupinfo()
{
    calls << QStringLiteral("XXsetGroupinfo");
    group = !group;
}

bool RecordingWindowShell::selectionShownAsGroup() { return group; }

void RecordingWindowShell::endPresentation(bool closePanel)
{
    calls << (closePanel ? QStringLiteral("endPresentation(true)") : QStringLiteral("endPresentation(false)"));
}

int RecordingWindowShell::alert(const QString& text, const QString& b1, const QString& b2, const QString& b3)
{
    alerts << text + QLatin1Char('|') + b1 + QLatin1Char('|') + b2 + QLatin1Char('|') + b3;
    // Answers 1 at once, so no test waits for a button.
    return 1;
}

void RecordingWindowShell::beep()
{
    calls << QStringLiteral("beep");
    ++beeps;
}

QStringList RecordingWindowShell::take()
{
    QStringList taken;
    // The swap empties calls in the same step; alerts and beeps are left alone and go on adding
    // up.
    taken.swap(calls);
    return taken;
}
