/*
 * Keeps a window's controls as a flat list that lookups scan from the front, so of two equal names
 * the one added first wins. Resizing works by differences: watchSize records a parent's size, and
 * followSize shifts or stretches the parent's direct children by what has changed since. A parent
 * with no recorded size is left alone.
 */
#include "inspector/WindowControls.h"

#include <QWidget>

#include <algorithm>

void WindowControls::add(const QString& name, int index, const QString& className, QObject* object,
                         int anchors)
{
    m_entries.append({name, index, className, object, anchors});
}

QObject* WindowControls::find(const QString& name) const
{
    for (const Entry& e : m_entries) {
        if (e.index < 0 && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.object;
    }
    return nullptr;
}

QObject* WindowControls::find(const QString& name, int index) const
{
    if (index < 0)
        return nullptr;
    for (const Entry& e : m_entries) {
        if (e.index == index && e.name.compare(name, Qt::CaseInsensitive) == 0)
            return e.object;
    }
    return nullptr;
}

const WindowControls::Entry* WindowControls::entry(const QObject* object) const
{
    for (const Entry& e : m_entries) {
        // Entries whose object was destroyed hold null, so a null argument must not match one of
        // them.
        if (object && e.object == object)
            return &e;
    }
    return nullptr;
}

void WindowControls::replace(const QObject* old, QObject* now)
{
    if (!old || !now)
        return;
    for (Entry& e : m_entries) {
        if (e.object == old)
            e.object = now;
    }
    auto* oldWidget = qobject_cast<const QWidget*>(old);
    auto* nowWidget = qobject_cast<QWidget*>(now);
    if (const auto known = m_sizes.constFind(oldWidget); oldWidget && nowWidget && known != m_sizes.cend()) {
        // Copied out before the erase, which invalidates the iterator. The new container inherits
        // the old reference size, so its next followSize measures from there.
        const QSize size = *known;
        m_sizes.erase(known);
        m_sizes.insert(nowWidget, size);
    }
}

void WindowControls::watchSize(QWidget* parent)
{
    if (parent)
        m_sizes.insert(parent, parent->size());
}

void WindowControls::followSize(QWidget* parent)
{
    const auto known = m_sizes.find(parent);
    if (!parent || known == m_sizes.end())
        return;
    const QSize now = parent->size();
    const int dw = now.width() - known->width();
    const int dh = now.height() - known->height();
    *known = now;
    if (dw == 0 && dh == 0)
        return;
    for (const Entry& e : m_entries) {
        auto* w = qobject_cast<QWidget*>(e.object.data());
        // Geometry is relative to the parent, so deeper descendants wait for a call with their own
        // parent.
        if (!w || w->parentWidget() != parent)
            continue;
        QRect frame = w->geometry();
        // With dw 50, a control at left 300 and 80 wide becomes 130 wide when tied to both sides,
        // and moves to left 350 when tied to the right alone.
        if ((e.anchors & kRight) && (e.anchors & kLeft))
            frame.setWidth(std::max(frame.width() + dw, 0));
        else if (e.anchors & kRight)
            frame.moveLeft(frame.left() + dw);
        if ((e.anchors & kBottom) && (e.anchors & kTop))
            frame.setHeight(std::max(frame.height() + dh, 0));
        else if (e.anchors & kBottom)
            frame.moveTop(frame.top() + dh);
        if (frame != w->geometry())
            w->setGeometry(frame);
    }
}
