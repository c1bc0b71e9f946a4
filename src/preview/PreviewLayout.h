#pragma once

#include <QRect>
#include <QSize>

// Where the views of a preview window go, from the window's size and the groups it shows: a
// pure function, so the window only applies what it gives. Every width and height is at least
// 0, as a very low quick preview would otherwise hand negative sizes to its views.
struct PreviewLayout {
    struct Groups {
        int titleHeight = 0;        // the drawn title strip, which hides itself
        int headingHeight = 16;     // the header strip
        int textBarHeight = 18;
        bool textBar = false;       // the text bar over the text views
        bool hexPanel = false;      // the hex side panel
        bool hexValues = false;     // its value fields (the tall panel)
        int hexPanelHeight = 67;
        int hexPanelHeightSmall = 20;
    };

    static constexpr int kHexScrollWidth = 15;
    static constexpr int kTextBarParked = -50;    // the hidden text bar's top
    static constexpr int kHexPanelParked = -100;  // the hidden hex side panel's top
    static constexpr int kPictureBottom = 12;     // under the picture view's bottom bar room

    QRect editT;        // plain-text view
    QRect wasteR;       // styled-text view
    QRect textBar;      // top kTextBarParked when hidden
    QRect dragC;        // the drag-out strip over the plain-text view
    QRect hexPanel;     // top kHexPanelParked and height 0 when hidden
    QRect hexView;
    QRect hexScroll;    // left at the window's width when the hex view is too low for it
    int pictureHeight = 0;   // handed to the picture view's setheight, which takes its bar off
    QPoint picturePos;
    int pictureWidth = 0;
    QRect movie;

    static PreviewLayout compute(QSize window, const Groups& groups);
};
