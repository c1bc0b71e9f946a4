#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

#include <cstdint>

// An icon family ('icns') from bytes to pictures and back.
//   file:    'icns', total length u32 (header included), then elements
//   element: type[4], length u32 (its 8-byte header included), data
// The classic members are ours to read and write: 1-bit icon with 1-bit mask ('ics#' 'ICN#'
// 'ich#'), 4- and 8-bit icons in the system palettes ('ics4' 'icl4' 'ich4', 'ics8' 'icl8'
// 'ich8'), 24-bit colour run-length packed per channel ('is32' 'il32' 'ih32' 'it32') with their
// 8-bit masks ('s8mk' 'l8mk' 'h8mk' 't8mk'). PNG members of newer files are read; every element
// we do not read is kept as it is and written back. No length taken from the bytes is trusted.
class IconFamily {
public:
    struct Element {
        QByteArray type;            // four bytes
        QByteArray data;
        friend bool operator==(const Element&, const Element&) = default;
    };

    // A custom icon is this family stored as resource 'icns' with this ID.
    static constexpr std::int16_t kCustomIconID = -16455;
    // The members a Mac OS 9 custom icon keeps as resources of their own, with the same ID.
    static constexpr const char* kClassicResources[] = {"ICN#", "icl4", "icl8", "ics#", "ics4", "ics8"};

    // 0, or kDamagedFork (and an empty out) when the bytes are no icon family.
    static int decode(const QByteArray& bytes, IconFamily& out);
    QByteArray encode() const;
    // Every classic member at 16, 32, 48 and 128 pixels, scaled from one picture.
    static IconFamily fromImage(const QImage& image);

    // The classic members one by one: the thumbnail (128 pixels) and the huge (48), large (32)
    // and small (16) size classes in each depth, with their masks.
    enum class Member {
        Thumbnail32BitData, Thumbnail8BitMask,
        Huge32BitData, Huge8BitData, Huge4BitData, Huge1BitData, Huge8BitMask, Huge1BitMask,
        Large32BitData, Large8BitData, Large4BitData, Large1BitData, Large8BitMask, Large1BitMask,
        Small32BitData, Small8BitData, Small4BitData, Small1BitData, Small8BitMask, Small1BitMask,
    };
    static constexpr int kMemberCount = 20;
    static int memberSize(Member member);
    // The member as an opaque picture, null when the family lacks it or its bytes are short. A
    // mask is grey: white where the icon is transparent, black where it is opaque.
    QImage member(Member member) const;
    // The 32-bit data and 8-bit mask of the size class (16, 32, 48 or 128) from the picture's
    // colours and alpha, scaled to that size; other sizes change nothing.
    void setDeepMember(int size, const QImage& image);

    // Holds at least one member that gives a picture.
    bool isValid() const;
    // The member of exactly size pixels in its best depth, with its mask; null when none.
    QImage image(int size) const;
    // A picture for size pixels: that member, else the nearest one scaled; null when none.
    QImage bestImage(int size) const;
    // The family as one size by size picture with alpha: a complete thumbnail, else the large
    // data in its deepest depth with the 8-bit mask (or the 1-bit one), else the small 8-bit
    // pair. Larger members are scaled to the square, smaller ones centred unscaled on a
    // transparent margin; a member without a mask is opaque. Null for an invalid family or
    // when none of those is there.
    QImage composed(int size) const;

    const QList<Element>& elements() const { return m_elements; }
    QByteArray element(const QByteArray& type) const;          // empty when missing
    // Replaces the element of that type or appends it.
    void setElement(const QByteArray& type, const QByteArray& data);

    friend bool operator==(const IconFamily&, const IconFamily&) = default;

private:
    QList<Element> m_elements;
};
