#pragma once

#include <QImage>
#include <QMap>

// An icon family: the members of a Finder icon at the four sizes (thumbnail 128, huge 48,
// large 32, small 16 pixels square), each as colour data at 32, 8, 4 or 1 bits or as a mask at
// 8 or 1 bits. A member is set from a picture of any size, which is reduced to the member's
// size and depth: 8 and 4 bits use the Mac system colour tables, 1 bit and masks a threshold.
class IconFamily {
public:
    enum class Size { Thumbnail = 128, Huge = 48, Large = 32, Small = 16 };
    enum class Kind { Data32, Data8, Data4, Data1, Mask8, Mask1 };
    struct Member {
        Size size;
        Kind kind;
        friend bool operator<(const Member& a, const Member& b)
        {
            return a.size != b.size ? a.size < b.size : a.kind < b.kind;
        }
        friend bool operator==(const Member& a, const Member& b) { return a.size == b.size && a.kind == b.kind; }
    };

    // 0 when set; -50 for an empty picture. Masks read the picture's grey (black opaque) and
    // hold opacity: 255, or a set bit, where the picture is black.
    int setMember(Member member, const QImage& picture);
    bool hasMember(Member member) const { return m_members.contains(member); }
    QImage member(Member member) const { return m_members.value(member); }
    int count() const { return static_cast<int>(m_members.size()); }

    // The Mac system colour tables: 256 colours (the 6 x 6 x 6 cube, then ramps of red, green,
    // blue and grey, black last) and the 16 colours of the 4-bit table.
    static QList<QRgb> colorTable8();
    static QList<QRgb> colorTable4();

private:
    QMap<Member, QImage> m_members;
};
