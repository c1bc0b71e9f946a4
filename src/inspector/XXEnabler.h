#pragma once

#include "items/FolderItem.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// Enablers: small programs that fetch the selection of an application other than the file
// manager. An enabler is an executable file directly in an "Enabler" folder (beside the
// application, then in the support folder) with a line "# Enabler-Type: CODE" within its first
// ten lines naming the creator code it serves. It runs with the application's name and process
// id as its arguments (no shell), and prints one result code or one absolute path a line.
// The registry below is the last load's; everything runs on the main thread.
namespace XXEnabler {

inline bool XXEDebugmode = false;  // enabler messages written to the console ("Show Enabler Messages In Console")

// The enabler files of the last load, application folder first, each folder in byte order of
// the names; an enabler's index is its index here.
inline QList<FolderItem> XXEf;
// Creator code -> index into XXEf, in the order the creators were first met; a later file for
// the same creator takes its index over. Empty optional before the first load.
inline std::optional<QList<QPair<QString, int>>> XXECreators;
// Creators whose enabler was refused since the last load (creator -> -1).
inline QHash<QString, int> XXEDisabledEnablers;

// Folder name and header line of an enabler.
inline const QString kFolderName = QStringLiteral("Enabler");
inline const QString kTypeLine = QStringLiteral("# Enabler-Type:");
inline constexpr int kHeaderLines = 10;
// How long an enabler may run before its whole process group is killed.
inline constexpr int kDefaultTimeLimitMs = 3000;

// Loads or reloads all enablers; always 0.
int XXELoadEnabler();

// Runs creator's enabler against the application appName and appends the items it names to
// items; 0 or one of the enabler result codes (ResultCodes). autoscan does not change the result.
// pid is the application's process id; -1 asks the desktop for the front application's.
int XXEGetSelectionWithEnabler(const QString& creator, const QString& appName, QList<FolderItem>& items,
                               bool autoscan, qint64 pid = -1);

int XXEgetIDforType(const QString& creator);       // -1 when none (also before the first load)
bool XXEHastype(const QString& creator);
bool XXEisEnablerdisabled(const QString& creator);
void XXEDeleteEntry(const QString& creator, int index);   // disables creator's enabler until the next load
QString XXEMenuName(int index);                    // the file name without its first " Enabler"
void XXEwriteToCon(const QString& text);           // reaches the console only while XXEDebugmode

// The creator codes of XXECreators in its order; empty before the first load.
QStringList XXECreatorKeys();

// ZelmoGlobals::XXNonAutoscanCreators holds whole entries, each creator followed by a carriage
// return; an entry is compared whole, so "firefox" never matches inside "org.firefox".
bool isNonAutoscan(const QString& creator);
// The stored list holds at most this many bytes of UTF-8; a longer one would lose an entry's end.
constexpr int kNonAutoscanMaxBytes = 255;
// Lists creator once (listed) or takes every entry of it out (not listed). A creator that would
// not fit is not listed: the user is told and false comes back.
bool setNonAutoscan(const QString& creator, bool listed);

// The text the name field shows for an enabler or file-manager result code; empty for 0,
// -900001, -900002 and codes that are not the enablers'.
QString errorText(int code);

// The folders searched, in load order: beside the application, then in the support folder.
QList<FolderItem> enablerFolders();

// Tests run the time limit shorter; 0 or less puts the default back.
void setTimeLimitForTesting(int milliseconds);

}
