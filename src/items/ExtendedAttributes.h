#pragma once

// Copying an open file's or folder's extended attributes onto another: the user's own
// ("user.*") and the access lists ("system.posix_acl_access", a folder's
// "system.posix_acl_default"), byte for byte. A destination that keeps no attributes of a kind
// is passed over silently; any other failure is reported.
namespace ExtendedAttributes {

// 0, or the result code of the first attribute that could not be read or written.
int copy(int fromFd, int toFd);

}
