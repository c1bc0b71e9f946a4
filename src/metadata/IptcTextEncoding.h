#pragma once

#include "formats/IptcRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How the texts of one IPTC record are read and written: as UTF-8 where its 1:90 says so,
// else in the IPTC read and write encodings the user chose.
class IptcTextEncoding {
public:
    // The user's encodings.
    IptcTextEncoding() = default;
    // The record's own: UTF-8 when its 1:90 says so, else the user's.
    explicit IptcTextEncoding(const IptcRecord& record);
    // What a record written now is written in: the user's write encoding, UTF-8 included.
    static IptcTextEncoding ofWriteSetting();
    static IptcTextEncoding utf8();

    bool isUtf8() const { return m_utf8; }
    QString decode(QByteArrayView value) const;
    QByteArray encode(const QString& text) const;
    // Whether encode() keeps every character of the text: what it lacks becomes "?".
    bool holds(const QString& text) const;
    // The encoding decode() and encode() use.
    QString readEncoding() const;
    QString writeEncoding() const;

    // Application-record datasets that hold numbers or pictures, never text.
    static bool isBinaryDataSet(int dataset);
    // The record's texts, read as it declares, written as UTF-8 under a 1:90 that says so.
    static void toUtf8(IptcRecord& record);

private:
    bool m_utf8 = false;
};
