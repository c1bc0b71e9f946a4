/*
 * Stores groups and window membership in two hashes and tells listeners through signals when
 * either changes. Nothing here moves a window on the screen. Windows enter the membership hash
 * with their first setGroup and leave it when they are destroyed; until then they count as
 * document windows.
 */
#include "windows/WindowGroups.h"

namespace {

// Attributes of the built-in groups; a created group copies whatever it is given.
constexpr int kSharedGroupAttributes = 1;

}

WindowGroups::WindowGroups(QObject* parent) : QObject(parent)
{
    m_groups.insert(kDocumentGroup, {kSharedGroupAttributes, 0, Layer::Document});
    m_groups.insert(kFloatingGroup, {kSharedGroupAttributes, 0, Layer::AboveOwnWindows});
    m_groups.insert(kGlobalFloatingGroup, {kSharedGroupAttributes, 0, Layer::AboveAllWindows});
}

int WindowGroups::createGroup(int attributes)
{
    // Numbers start at 100, clear of the built-in 1 to 3, and are not given out twice.
    const int group = m_nextGroup++;
    m_groups.insert(group, {attributes, 0, Layer::Leveled});
    return group;
}

bool WindowGroups::isGroup(int group) const
{
    return m_groups.contains(group);
}

int WindowGroups::groupAttributes(int group) const
{
    return m_groups.value(group).attributes;
}

int WindowGroups::setGroupLevel(int group, int level)
{
    const auto found = m_groups.find(group);
    // The built-in groups have a fixed layer and refuse a level with the same code as an unknown
    // group.
    if (found == m_groups.end() || found->layer != Layer::Leveled)
        return kUnknownGroup;
    if (found->level != level) {
        found->level = level;
        emit groupLevelChanged(group);
    }
    return 0;
}

int WindowGroups::groupLevel(int group) const
{
    return m_groups.value(group).level;
}

WindowGroups::Layer WindowGroups::groupLayer(int group) const
{
    // The default is spelled out because an empty Group would answer Leveled.
    return m_groups.value(group, Group{0, 0, Layer::Document}).layer;
}

int WindowGroups::groupOf(const QObject* window) const
{
    return m_windowGroup.value(window, kDocumentGroup);
}

int WindowGroups::setGroup(QObject* window, int group)
{
    if (!window || !m_groups.contains(group))
        return kUnknownGroup;
    // An entry lasts until the window is destroyed, so its presence means that the cleanup is
    // already connected.
    if (!m_windowGroup.contains(window)) {
        connect(window, &QObject::destroyed, this,
                [this](QObject* gone) { m_windowGroup.remove(gone); });
    }
    m_windowGroup.insert(window, group);
    // Sent even if the group is the same as before, unlike groupLevelChanged.
    emit windowGroupChanged(window);
    return 0;
}

QList<QObject*> WindowGroups::windowsIn(int group) const
{
    // In hash order, and only windows that setGroup has seen, even for kDocumentGroup.
    QList<QObject*> windows;
    for (auto it = m_windowGroup.cbegin(); it != m_windowGroup.cend(); ++it) {
        if (it.value() == group)
            windows.append(const_cast<QObject*>(it.key()));
    }
    return windows;
}
