#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class MonkeyRandom;

// The items the driver hands the program: one or more of each kind it reads (pictures with
// their metadata, a movie with and without sound, styled and plain texts, bytes only, folders,
// links, a name that is no UTF-8, a long name), made for every run below its folder. A pristine
// copy beside them brings back what the program or an outside change took away. Names are
// bytes throughout.
class MonkeyFixture {
public:
    explicit MonkeyFixture(const QString& folder);

    // Makes both copies; false and a reason when an item could not be made. Tools that are
    // missing (exiftool, ffmpeg) leave their items plainer or out.
    bool make(std::uint64_t seed, QString& why);

    QByteArray items() const { return m_items; }
    // The folder itself and what lies below it, two levels down, sorted by their bytes;
    // sidecars and the hidden list left out, as a file manager shows them.
    QList<QByteArray> entries() const;

    // What another program does to an item meanwhile: appends, cuts, rewrites, renames,
    // deletes, links, retouches, makes unreadable, or writes a damaged sidecar. Answers the
    // line for the log.
    QString change(MonkeyRandom& random);
    // Puts every pristine item back that is missing, readable again.
    QString restore();

private:
    QByteArray m_items;
    QByteArray m_pristine;
};
