#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A file of the user's reached through a symbolic link, with what a file can have besides its
// data: owner "nobody" (where the test may give it away), mode 0660, user attributes and an
// access list. After a write through the link, the outside tools (stat, getfattr, getfacl) read
// back whether the link still leads to the file and the file kept all of it.
class LinkedFileWitness {
public:
    // Makes target with data and the link at link; ready() tells whether it could.
    LinkedFileWitness(const QString& link, const QString& target, const QByteArray& data);

    // False, with the reason in why, when the tools or the file system cannot take part.
    bool ready(QString& why) const;
    // The link is still a link to the target, which was replaced (not written in place) and
    // holds data, with the owner, mode, attributes and access list it had.
    void expectKeptWith(const QByteArray& data) const;

private:
    QString m_link;
    QString m_target;
    QString m_why;
    QByteArray m_attributes;   // getfattr and getfacl
    mode_t m_mode = 0;
    ino_t m_inode = 0;
};
