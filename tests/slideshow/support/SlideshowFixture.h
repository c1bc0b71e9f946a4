#pragma once

#include "inspector/support/DisplayFixture.h"
#include "slideshow/MenuBarCover.h"

#include <QRect>

// A menu bar of 24 pixels whose cover is only recorded.
class RecordingCover : public MenuBarCover {
public:
    RecordingCover() { install(this); }
    ~RecordingCover() override { install(nullptr); }
    int menuBarHeight() const override { return 24; }
    int Create(const QRect& frame) override
    {
        ++created;
        frame_ = frame;
        shown = true;
        return 0;
    }
    void Close() override
    {
        if (shown)
            ++closed;
        shown = false;
    }
    bool isShown() const override { return shown; }

    int created = 0;
    int closed = 0;
    bool shown = false;
    QRect frame_;
};

// The program's item set of the display tests, the presentation settings as a first start
// leaves them, a recorded menu-bar cover; any presentation left over is ended.
class SlideshowTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingCover m_cover;
};
