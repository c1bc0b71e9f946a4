#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <cstdint>

// Byte strings under integer keys that can be read back in ascending key order: the blocks of
// an image-resource section by id, a TIFF directory's entries by tag.
class TembryDictionary {
public:
    // Every key stored through KIsetValue once, in the order of first insertion until KIsort.
    QList<std::int32_t> sortI;

    // Stores value under key; a new key is also appended to sortI.
    void KIsetValue(std::int32_t key, const QByteArray& value);
    // Stores value under key without touching sortI (look-ups by key only).
    void setValue(std::int32_t key, const QByteArray& value) { m_values.insert(key, value); }
    void KIsort();
    // The value under the key at position i of sortI; empty when there is none.
    QByteArray KIStringItem(qsizetype i) const;
    // The value under key; empty when the key is absent.
    QByteArray GetValueAsString(std::int32_t key) const { return m_values.value(key); }

    bool hasKey(std::int32_t key) const { return m_values.contains(key); }
    qsizetype count() const { return m_values.size(); }

private:
    QHash<std::int32_t, QByteArray> m_values;
};
