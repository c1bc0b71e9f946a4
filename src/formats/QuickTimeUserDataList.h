#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

// The items of one 'udta' atom as they stand, each kept byte for byte, so that changing some
// leaves the others exact. Items of one type are numbered from 1 in file order. A text item
// holds texts of (length u16, region u16, bytes).
class QuickTimeUserDataList {
public:
    struct Item {
        std::uint32_t type = 0;
        QByteArray contents;        // without the atom header
        bool wide = false;          // its size stood in the 64-bit form, and stays there
    };
    struct Text {
        std::uint16_t region = 0;
        QByteArray bytes;
    };

    // The items of a 'udta' atom's contents; kDamagedFork (out then empty) when an item's size
    // lies or is cut short. A closing u32 0 is kept.
    static int decode(QByteArrayView userData, QuickTimeUserDataList& out);
    // The contents of the 'udta' atom again; items never changed come out as they went in.
    QByteArray encode() const;

    const QList<Item>& items() const { return m_items; }
    int count(std::uint32_t type) const;
    // Whether item index (from 1) of type holds a text in region; bytes gets the first such.
    bool textIn(std::uint32_t type, int index, std::uint16_t region, QByteArray* bytes = nullptr) const;
    // The first text of item index (from 1) of type, read leniently: an item shorter than its
    // four header bytes is an empty text of region 0, a length past the end gives the bytes
    // there. False when there is no such item.
    bool firstText(std::uint32_t type, int index, Text& out) const;
    // Removes item index (from 1) of type; the later ones move up. False when there is none.
    bool remove(std::uint32_t type, int index);
    // A new item of type, after all others, holding one text; kParamErr for a text too long
    // for its 16-bit length.
    int appendText(std::uint32_t type, std::uint16_t region, const QByteArray& bytes);
    // A copy of item after all others.
    void append(const Item& item) { m_items.append(item); }

    // There is no item index (from 1) of type.
    static constexpr int kItemNotFound = -2026;

    // A new item of type, after all others, holding contents as they are.
    void appendItem(std::uint32_t type, const QByteArray& contents);
    // The contents of item index (from 1) of type. False when there is no such item.
    bool itemContents(std::uint32_t type, int index, QByteArray& out) const;
    // Puts bytes as the text of region into item index of type: in place of the text the
    // region has there, else after its texts; the item's other texts stay byte for byte.
    // 0; kItemNotFound; kParamErr for a text too long; kDamagedFork for an item whose texts
    // do not fill it exactly.
    int putText(std::uint32_t type, int index, std::uint16_t region, const QByteArray& bytes);
    // Takes the text of region out of item index of type, the other texts kept byte for byte;
    // left gets how many texts the item still holds. False when the item has no text there or
    // its texts do not fill it exactly.
    bool removeText(std::uint32_t type, int index, std::uint16_t region, int* left = nullptr);

private:
    qsizetype positionOf(std::uint32_t type, int index) const;

    QList<Item> m_items;
    bool m_terminated = false;
};
