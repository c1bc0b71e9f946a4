#pragma once

#include <QByteArray>
#include <QString>

// What a file has besides its data, as the outside tools read it: getfattr's user attributes,
// getfacl's access list (owner, group and mode with it), and the inode, so a test can tell a
// file replaced from one written in place. The file's name is left out, so two files compare.
namespace AttributeWitness {

// Gives path the user attributes a desktop sets (tags, rating, comment) and an access entry
// for the user "nobody", with setfattr and setfacl. False when a tool failed or is missing.
bool tag(const QString& path);
// getfattr -d and getfacl of path; empty when a tool failed.
QByteArray attributes(const QString& path);
// False, with the reason in why, when the tools or the file system cannot take part.
bool available(const QString& folder, QString& why);

}
