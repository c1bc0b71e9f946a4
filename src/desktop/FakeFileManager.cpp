/*
 * Logs each request under its method name instead of passing it on, and answers the preset result
 * whatever the paths are.
 */
#include "desktop/FakeFileManager.h"

int FakeFileManager::showItems(const QStringList& paths)
{
    calls.append({QStringLiteral("ShowItems"), paths});
    return result;
}

int FakeFileManager::showItemProperties(const QStringList& paths)
{
    calls.append({QStringLiteral("ShowItemProperties"), paths});
    return result;
}

int FakeFileManager::showFolders(const QStringList& paths)
{
    calls.append({QStringLiteral("ShowFolders"), paths});
    return result;
}
