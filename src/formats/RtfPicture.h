#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The first picture of an RTF group, as a pict group stores it: the kind of its data, the data
// from its hexadecimal digits or its raw bin bytes, and the size it is shown at.
struct RtfPicture {
    enum class Kind { None, Png, Jpeg, Other };
    Kind kind = Kind::None;
    QByteArray data;
    // The shown size in twips (picwgoal, pichgoal), 0 when not given, and the scale in percent.
    int goalWidth = 0;
    int goalHeight = 0;
    int scaleX = 100;
    int scaleY = 100;

    // The first pict group within group (the bytes of a whole group, braces included), the group
    // itself when it is one; kind None when there is none.
    static RtfPicture find(QByteArrayView group);
};
