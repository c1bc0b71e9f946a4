/*
 * Keeps values in a hash and their order in sortI, so storing a known key again changes its value
 * but not its position.
 */
#include "formats/TembryDictionary.h"

#include <algorithm>

void TembryDictionary::KIsetValue(std::int32_t key, const QByteArray& value)
{
    if (!m_values.contains(key))
        sortI.append(key);
    m_values.insert(key, value);
}

void TembryDictionary::KIsort()
{
    std::sort(sortI.begin(), sortI.end());
}

QByteArray TembryDictionary::KIStringItem(qsizetype i) const
{
    if (i < 0 || i >= sortI.size())
        return {};
    return m_values.value(sortI[i]);
}
