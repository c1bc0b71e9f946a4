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

int fromErrno(int errnoValue);

}
