#pragma once

#include "foundation/Dragbugtimer.h"

#include <QPointer>
#include <QString>

#include <functional>

class KeyTracker;
class TexteditClass;

// The debug trace (console, the in-memory trace, the "Errors" file) and the process-wide
// guards beside it: the cancel-key poll, the drag re-entrancy flag and the system check.
namespace globalrunning {

inline QString TTTT;                     // in-memory trace, newest entry first, CR between entries
inline bool mmrun = false;               // the developer console lets the in-memory trace run
inline QPointer<Dragbugtimer> drbt;      // the drag timer last started by dragbugend
inline int EsystemVersion = 0;           // BCD nibbles, 0x1028 for 10.2.8
inline int EdialogLock = 0;              // 1 while an alert is up
inline bool gOpenDialog = false;         // a dialog window of the program is open
inline bool ISfirststartup = false;      // no preferences file could be read at start
inline int EBq = 0;                      // the top-area layout, from Masse::eb1layout at start
inline QPointer<TexteditClass> EcurrEditField;   // the edit field with the keyboard focus
inline bool Eresizeredraw = false;       // the main window is being laid out anew; it ignores clicks
inline int EjobRunning = 0;              // above 0 while a job runs on the window thread

// Installed by the application shell: shows the in-memory trace in the developer console.
inline std::function<void(const QString&)> showTraceInConsole;
// Installed by the main window: starts its "dragbugtimer" control. Without a main window the
// drag flag is cleared by a timer of our own, so drops are never locked out for good.
inline std::function<void()> startMainWindowDragTimer;

// Debug output: a "Debug" item beside the application (at start, or now), or a pre-release
// build at level 1.
bool debugOutputOn();
// The next question looks for the Debug item again (it is looked for at most once a second).
void forgetDebugItemLook();

void ccc(const QString& text);
void ccp(const QString& text);
void WriteToConsole(const QString& text);
void WriteToConsoleSub(const QString& text);
void qq(const QString& text);
void WriteToFile(const QString& text);
QString sss(qint64 value);
bool GCancel(bool ignored);

// Held by a job on the window thread while it runs (EjobRunning). The job yields to the
// timers, so selection following waits for it; and a cancel press made meanwhile is kept for
// GCancel whichever event loop took it in, since a short tap is over before the job looks.
class RunningJob {
public:
    RunningJob();
    ~RunningJob();
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;

private:
    KeyTracker& m_keys;
};

bool dragbugini();
void dragbugend();
void StartDragbugTimer();
bool CheckOSX();

}
