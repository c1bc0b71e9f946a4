#pragma once

// The panel's two forms: full (with the playback row) or compact, each with or without the
// comment section. The top row and the item row never move; the comment section moves with
// the playback row and, when off, lies below the panel's bottom edge.
namespace SlideshowPanelLayout {

inline constexpr int kPanelWidth = 219;
inline constexpr int kCommentCaptionHeight = 16;

struct Form {
    int height = 0;
    int top2 = 0;               // top of the comment section
    int captionTop = 0;         // the "Comment" caption
    int fieldTop = 0;           // the comment view and field
    bool playbackShown = false;
};

constexpr Form formFor(bool showControl, bool showComment)
{
    Form f;
    f.playbackShown = showControl;
    f.top2 = showControl ? 80 : 52;
    f.height = (showControl ? 95 : 67) + (showComment ? 46 : 0);
    f.captionTop = f.top2 + 10;
    f.fieldTop = f.top2 + 10 + kCommentCaptionHeight;
    return f;
}

}
