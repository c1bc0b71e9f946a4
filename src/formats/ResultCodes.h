#pragma once

// The program's integer result codes: 0 is success, failures keep the Mac numbers the error
// texts are keyed on. System errors become one of these through fromErrno(), the one table.
namespace ResultCodes {

inline constexpr int kNoErr = 0;
inline constexpr int kDiskFull = -34;          // ENOSPC, EDQUOT
inline constexpr int kIOError = -36;           // any errno without a row of its own
inline constexpr int kBadName = -37;           // ENAMETOOLONG
inline constexpr int kWriteProtected = -44;    // EROFS
inline constexpr int kFileLocked = -45;        // the item's lock flag is set
inline constexpr int kFileBusy = -47;          // EBUSY, ENOTEMPTY
inline constexpr int kDuplicateName = -48;     // EEXIST
inline constexpr int kFileNotFound = -43;      // ENOENT
inline constexpr int kOutOfMemory = -108;      // ENOMEM
inline constexpr int kCrossVolume = -122;      // EXDEV
inline constexpr int kAccessDenied = -5000;    // EACCES, EPERM
inline constexpr int kParamErr = -50;          // a bad argument: empty or illegal name, negative length
inline constexpr int kWrongPermission = -61;   // writing to a stream opened for reading
inline constexpr int kDirNotFound = -120;      // a folder on the way does not exist, ENOTDIR
inline constexpr int kNotAFile = -1302;        // a folder where a file was expected, EISDIR
inline constexpr int kDamagedFork = -39;       // eofErr: a fork or sidecar ends before its own lengths say
inline constexpr int kBadResourceMap = -199;   // mapReadErr: the resource map is damaged
inline constexpr int kResourceNotFound = -192; // resNotFound
inline constexpr int kUnimplemented = -4;      // the desktop lacks the service
inline constexpr int kHotKeyExists = -9878;    // another client holds the key combination
inline constexpr int kHotKeyInvalid = -9879;   // the keyboard has no such key
inline constexpr int kAddResourceFailed = -194; // addResFailed: the ID is taken, or the fork is full
inline constexpr int kNoImageDecoder = -8961;  // noCodecErr: a picture variant no decoder of ours reads
inline constexpr int kNameTwiceInRun = -750898; // two items of one rename run would get the same name

// Fetching the selection of the front application through an enabler or the file manager.
inline constexpr int kEnablerNone = -900001;            // no enabler serves the application
inline constexpr int kEnablerNoAppName = -900002;       // the application has no name
inline constexpr int kEnablerError = -900007;           // it failed, crashed or said so
inline constexpr int kEnablerNoSelection = -900008;     // the application has no selection
inline constexpr int kEnablerTimeout = -900009;         // the application (or the enabler) did not answer in time
inline constexpr int kEnablerRefused = -900011;         // refused now: disabled until the next load
inline constexpr int kEnablerNoOutput = -900018;        // it printed nothing
inline constexpr int kEnablerItemsNotFound = -900043;   // no path it printed names an item
inline constexpr int kEnablerNoFileReference = -900100; // the selected objects are no files
inline constexpr int kEnablerDisabled = -900200;        // refused earlier since the last load
inline constexpr int kFileManagerTimeout = -900303;     // the file manager did not answer

int fromErrno(int errnoValue);

}
