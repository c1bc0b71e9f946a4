#pragma once

#include "inspector/support/DisplayFixture.h"
#include "slideshow/MenuBarCover.h"
#include "windows/support/RecordingWindowShell.h"

#include <QList>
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

// The application shell as far as a presentation asks it: whether one runs, and the front
// application's check, which the program makes as the test's front application says.
class PresentationShell : public RecordingWindowShell {
public:
    int EzuS() override;
    void XXcheckFrontApp() override;
};

// The program's item set of the display tests, the presentation settings as a first start
// leaves them, a recorded menu-bar cover; any presentation left over is ended.
class SlideshowTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    RecordingCover m_cover;
};

// Three files in the program's item set, the first shown by the real item display, and no
// presentation playing; the case turns the presentation's area layout on when its settings
// are in place, and it is off again after.
class SlideshowItemsTest : public DisplayTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QList<FolderItem> items;
};
