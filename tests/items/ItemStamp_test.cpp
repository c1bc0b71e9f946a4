#include "items/ItemStamp.h"

#include "items/Sidecar.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ItemStampTest : public TempHomeTest {};

}

// One stamp tells "the same file, unchanged" for the shown item and for a cached file such as a
// folder's ".hidden" list: what another program does to the file shows, a read does not. The
// file's own fields leave its sidecar out; the item's stamp has it.
TEST_F(ItemStampTest, WhatChangesAFileChangesItsStamp)
{
    const struct {
        const char* name;
        std::function<void(const QByteArray& path)> change;
        bool fileChanges;
        bool itemChanges;
    } cases[] = {
        {"read", [](const QByteArray& p) { EXPECT_EQ(Fixtures::readFile(QFile::decodeName(p)), "one\n"); }, false, false},
        {"replaced by a copy of itself", [](const QByteArray& p) {
             ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(p + ".new"), "one\n"));
             ASSERT_EQ(::rename((p + ".new").constData(), p.constData()), 0);
         }, true, true},
        {"grown", [](const QByteArray& p) {
             QFile file(QFile::decodeName(p));
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("two\n");
         }, true, true},
        {"its time set back", [](const QByteArray& p) {
             const struct timespec times[2] = {{978307200, 0}, {978307200, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, p.constData(), times, 0), 0);
         }, true, true},
        {"removed", [](const QByteArray& p) { ASSERT_EQ(::unlink(p.constData()), 0); }, true, true},
        {"given a sidecar", [](const QByteArray& p) { ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(Sidecar::pathOf(p)), "x")); },
         false, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray path = QFile::encodeName(workPath(QStringLiteral("file%1").arg(++n)));
        ASSERT_TRUE(Fixtures::writeFile(QFile::decodeName(path), "one\n"));
        const ItemStamp::Fields file = ItemStamp::fieldsOf(path, true);
        const ItemStamp item = ItemStamp::of(path);
        ASSERT_TRUE(file.exists);
        c.change(path);
        EXPECT_EQ(ItemStamp::fieldsOf(path, true) != file, c.fileChanges);
        EXPECT_EQ(ItemStamp::of(path) != item, c.itemChanges);
    }
}
