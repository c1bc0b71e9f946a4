#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A version record in the classic 'vers' layout: revision in binary-coded decimal, stage,
// pre-release level, region code, short and long version texts. Id 1 (and 2) is the
// program's own record, made from the build's version.
class Vers {
public:
    explicit Vers(int id);
    // Reads any record's bytes; what the bytes lack reads as 0 or empty text.
    Vers(int id, QByteArrayView record);

    // High nibble, ".", low nibble of the low byte, each as a decimal number: 0x21 -> "2.1".
    static QString BCDToString(int value);

    // The program's own record.
    static QByteArray ownRecord();

    QString majRevLevel;
    QString minRevLevel;
    QString DevStage;                  // "Development", "Alpha", "Beta", "Released" or empty
    QString PrereleaseVersionLevel;    // "1" switches the developer aids on
    int RegionCode = 0;
    QString VersionNumber;
    QString VersionMessage;
    int versID = 0;
    int Fullversnum = 0;               // byte 0 x 100 + byte 1, both as plain bytes

private:
    void read(QByteArrayView record);
};
