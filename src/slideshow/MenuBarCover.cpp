/*
 * Covers a rectangle with a black window, one at a time: Create closes the previous window before
 * it looks at the frame, so an empty frame also takes away a cover already shown.
 */
#include "slideshow/MenuBarCover.h"

#include <QPalette>

MenuBarCover::~MenuBarCover() = default;

int MenuBarCover::menuBarHeight() const
{
    return 0;
}

int MenuBarCover::Create(const QRect& frame)
{
    Close();
    if (frame.isEmpty())
        return kNoMenuBar;
    // Opaque black, above everything, and clicks go through to what lies beneath.
    auto* cover = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                           | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    // Closing deletes the widget, and the QPointer m_window then turns null by itself, even when
    // the window was closed other than through Close.
    cover->setAttribute(Qt::WA_DeleteOnClose);
    cover->setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette = cover->palette();
    palette.setColor(QPalette::Window, Qt::black);
    cover->setPalette(palette);
    cover->setAutoFillBackground(true);
    cover->setGeometry(frame);
    cover->show();
    m_window = cover;
    return 0;
}

void MenuBarCover::Close()
{
    if (m_window)
        m_window->close();
    m_window = nullptr;
}

bool MenuBarCover::isShown() const
{
    return m_window && m_window->isVisible();
}

MenuBarCover& MenuBarCover::standard()
{
    static MenuBarCover cover;
    return cover;
}
