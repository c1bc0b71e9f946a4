#pragma once

// A view of our own that takes the mouse wheel when the pointer is over it, in whatever window:
// the hex view and the image view, and the info list, which closes its in-place edit field
// whenever a wheel movement passes it.
class WheelScrollable {
public:
    enum class Kind { List, HexView, ImageView };

    virtual ~WheelScrollable() = default;

    virtual Kind wheelKind() const = 0;
    // delta in lines or rows; positive moves towards the beginning.
    virtual void wheelScroll(int delta) = 0;
    // Called for a list on every wheel movement that reaches it, over it or not.
    virtual void wheelPassedBy() {}
};
