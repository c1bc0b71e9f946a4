/*
 * Records the application commands that the code under test issues, without carrying them out. The
 * constructor installs the object as the receiver; commands then append their names to calls, and
 * questions are answered from plain fields. Some commands also change those fields, so a later
 * question sees the effect of an earlier command.
 */
#include "windows/support/RecordingAppCommands.h"

#include "settings/ZelmoGlobals.h"

RecordingAppCommands::RecordingAppCommands()
{
    install(this);
}

void RecordingAppCommands::Mzoomin()
{
    calls << QStringLiteral("Mzoomin");
    // With zoomChangesState off, the command is recorded but the zoom state stays as the test set
    // it.
    if (zoomChangesState)
        zoomedIn = 1;
}

void RecordingAppCommands::Mzoomout()
{
    calls << QStringLiteral("Mzoomout");
    if (zoomChangesState)
        zoomedIn = 0;
}

void RecordingAppCommands::XXcheckFrontApp() { calls << QStringLiteral("XXcheckFrontApp"); }
void RecordingAppCommands::M_Frontcheck() { calls << QStringLiteral("M_Frontcheck"); }

void RecordingAppCommands::MopenQuickprev(bool open)
{
    calls << (open ? QStringLiteral("MopenQuickprev(true)") : QStringLiteral("MopenQuickprev(false)"));
    quickPreview = open ? 1 : 0;
}

void RecordingAppCommands::IconFamilyClose() { calls << QStringLiteral("IconFamilyClose"); }
bool RecordingAppCommands::mainWindowVisible() { return visible; }
void RecordingAppCommands::XXGetFinderSelection() { calls << QStringLiteral("XXGetFinderSelection"); }

void RecordingAppCommands::XXSwitchAutoScan()
{
    calls << QStringLiteral("XXSwitchAutoScan");
    // This is global state, not a field of the recorder, so the change outlasts the object.
    ZelmoGlobals::XXAutoScan = !ZelmoGlobals::XXAutoScan;
}

void RecordingAppCommands::XXsetGroupinfo()
{
    calls << QStringLiteral("XXsetGroupinfo");
    group = !group;
}

bool RecordingAppCommands::selectionShownAsGroup() { return group; }

void RecordingAppCommands::endPresentation(bool closePanel)
{
    calls << (closePanel ? QStringLiteral("endPresentation(true)") : QStringLiteral("endPresentation(false)"));
}

int RecordingAppCommands::alert(const QString& text, const QString& b1, const QString& b2, const QString& b3)
{
    // Kept apart from calls, in the form text|b1|b2|b3; an empty button text leaves an empty place
    // between the bars.
    alerts << text + QLatin1Char('|') + b1 + QLatin1Char('|') + b2 + QLatin1Char('|') + b3;
    return 1;
}

void RecordingAppCommands::beep()
{
    calls << QStringLiteral("beep");
    ++beeps;
}

QStringList RecordingAppCommands::take()
{
    QStringList taken;
    taken.swap(calls);
    return taken;
}
