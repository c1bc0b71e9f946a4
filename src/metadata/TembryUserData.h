#pragma once

#include "formats/QuickTimeUserData.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The user-data texts of one movie, read in one region (language) at a time.
class TembryUserData {
public:
    explicit TembryUserData(const QuickTimeUserData& data) : m_data(data) {}

    int Lcode = 0;                  // the region whose texts are read
    bool returnalways00 = false;    // a type without text in Lcode gives its texts of region 0
    QByteArray separator = QByteArrayLiteral(", ");   // joins several texts of one type

    // texts gets one entry per TembryMovieManager::QTUDTags, then one per extra type (four
    // Mac Roman characters): every text of the type in the region, joined, in the file's
    // encoding. 0.
    int GetAllText(const QStringList& extraTypes, QList<QByteArray>& texts) const;

private:
    QByteArray textOf(std::uint32_t type) const;

    QuickTimeUserData m_data;
};
