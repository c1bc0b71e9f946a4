#pragma once

#include "items/FolderItem.h"
#include "support/Fixtures.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

// Files and folders made below a fixture's scratch folder, as items. Home is any fixture with
// workPath (a temporary home, or the main window's).
template <typename Home>
class ItemFiles : public Home {
protected:
    FolderItem file(const QString& name, const QByteArray& bytes = "bytes of the file")
    {
        EXPECT_TRUE(Fixtures::writeFile(this->workPath(name), bytes));
        return FolderItem::fromPath(this->workPath(name));
    }
    FolderItem folder(const QString& name)
    {
        EXPECT_TRUE(Fixtures::makeFolder(this->workPath(name)));
        return FolderItem::fromPath(this->workPath(name));
    }
};
