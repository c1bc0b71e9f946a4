#pragma once

#include "multimedia/Graphics.h"
#include "multimedia/Picture.h"

#include <QColor>

#include <memory>

// The kinds of system button the theme draws: the numbers controls keep in their ButtonType.
enum ThemeButtonKind {
    kPushButton = 0,
    kCheckBox = 1,
    kBevelButton = 3,
    kArrowButton = 4,
    kPopupButton = 5,
    kListHeaderButton = 10,
    kRoundButton = 11,
    kLargeRoundButton = 12,
    kSmallCheckBox = 13,
    kRoundedBevelButton = 15,
};

// The drawing that gives the drawn controls the look of the desktop: system buttons through the
// application style (Fusion) and our own drawing where the style has no such element, arrows
// and coloured pictures from mask pictures, the list-header background and translucent washes.
// Theme states: 0 inactive, 1 normal, 2 pressed; values: 0 off, 1 on.
class TembryThemes {
public:
    TembryThemes();

    PictureRef THsmallPopLB() const { return m_thSmallPopLB; }
    PictureRef THSmallBlackArrowDown() const { return m_thSmallBlackArrowDown; }

    PictureRef DrawPopUpTB(int unused1, int enabled, int unused2, int unused3, int width, int height);
    // A system button of the given kind into g; the rectangle is in the coordinates of g's
    // drawing port. 0 when g is nil or the button was drawn.
    int DrawThemebuttonTB(Graphics* g, int kind, int value, int state, int adornment,
                          int left, int top, int right, int bottom);
    // Where the arrow of a pop-up button of this size begins: a caption must end left of it.
    static int popupArrowLeft(int width, int height);
    PictureRef DrawSmallBlackArrowDown();
    int ApplyThemeBackground(int kind, Graphics* g, int state, int left, int top, int right, int bottom);
    PictureRef DrawBlackArrow(const QColor& c, int unused1, int unused2);
    PictureRef DrawSmallBlackArrowDown(const QColor& c);
    PictureRef GetSmallRoundButton(int state, bool arrow, int direction, int width, int height,
                                   const PictureRef& icon);
    PictureRef DrawDirBlackArrow(const QColor& unused, int width, int height, int direction, int enabled);
    PictureRef GetBigRoundButton(int state, int width, int height, const PictureRef& icon);
    PictureRef GetPopUp(int state, int width, int height, const PictureRef& unused);
    PictureRef GetRoundBevel(int state, int width, int height, const PictureRef& unused1, bool unused2);
    void drawThemebackground(Graphics* g, int x, int y, int w, int h);
    void DrawArrow(Graphics& g, int x, int y, int base, int depth, int direction, int line);
    void DrawCocoaHeader(Graphics& g, bool leftLine, bool rightLine);
    void DrawArrowDown(Graphics& g, int x, int y, int state);
    void DrawMask(const QColor& overlay, const QColor& mask, Graphics& g, int x);
    void DrawDarker(const QColor& mask, Graphics& g, int x);

    // overlay over g from x to its right edge, as strong as mask is dark; failures pass on.
    static void wash(const QColor& overlay, const QColor& mask, Graphics& g, int x);

private:
    PictureRef m_thSmallPopLB;             // 15 x 14 small pop-up marker
    PictureRef m_thSmallBlackArrowDown;    // the small down arrow in black
};

namespace TembryThemesModul {

inline std::unique_ptr<TembryThemes> SThemes;      // made by the first start step

}
