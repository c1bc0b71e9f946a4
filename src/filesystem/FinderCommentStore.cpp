#include "filesystem/FinderCommentStore.h"

namespace {

FinderCommentStore* g_installed = nullptr;

}

FinderCommentStore::~FinderCommentStore()
{
    if (g_installed == this)
        g_installed = nullptr;
}

FinderCommentStore* FinderCommentStore::current()
{
    return g_installed;
}

void FinderCommentStore::install(FinderCommentStore* store)
{
    g_installed = store;
}
