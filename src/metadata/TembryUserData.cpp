#include "metadata/TembryUserData.h"

#include "foundation/TextUtilitiesModul.h"
#include "metadata/TembryMovieManager.h"

int TembryUserData::GetAllText(const QStringList& extraTypes, QList<QByteArray>& texts) const
{
    texts.clear();
    for (const std::uint32_t type : TembryMovieManager::QTUDTags)
        texts.append(textOf(type));
    for (const QString& extra : extraTypes) {
        const QByteArray code = TextUtilitiesModul::ConvertQTUDtype(extra).leftJustified(4, ' ', true);
        const std::uint32_t type = std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16
                                   | std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
        texts.append(textOf(type));
    }
    return 0;
}

QByteArray TembryUserData::textOf(std::uint32_t type) const
{
    const std::uint16_t region = std::uint16_t(Lcode);
    if (returnalways00 && !m_data.hasText(type, region))
        return m_data.text(type, 0, separator);
    return m_data.text(type, region, separator);
}
