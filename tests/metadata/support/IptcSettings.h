#pragma once

#include "metadata/Lan_IPTCproModul.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"

#include <QString>

#include <utility>

// While it lives, IPTC texts are read and written as UTF-8, the values of a repeated field are
// joined with ", " and none is cut to its standard length; the settings before come back after.
class IptcSettings {
public:
    static constexpr int kUtf8 = 126;

    IptcSettings()
        : m_from(std::exchange(MetaData::iptctextencodingIntFrom, kUtf8)),
          m_to(std::exchange(MetaData::iptctextencodingIntTo, kUtf8)),
          m_separator(std::exchange(Lan_IPTCproModul::EiptcSeparator, QStringLiteral(", "))),
          m_cut(std::exchange(Masse::Eiptccuttaglen, false))
    {
    }
    ~IptcSettings()
    {
        MetaData::iptctextencodingIntFrom = m_from;
        MetaData::iptctextencodingIntTo = m_to;
        Lan_IPTCproModul::EiptcSeparator = m_separator;
        Masse::Eiptccuttaglen = m_cut;
    }
    IptcSettings(const IptcSettings&) = delete;
    IptcSettings& operator=(const IptcSettings&) = delete;

private:
    int m_from;
    int m_to;
    QString m_separator;
    bool m_cut;
};
