#include "items/ItemIdentity.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Devices of their own per case: what one case remembers cannot answer for another.
struct stat file(dev_t device, ino_t inode)
{
    struct stat status {};
    status.st_dev = device;
    status.st_ino = inode;
    status.st_mode = S_IFREG | 0644;
    return status;
}

}

// Items picked before a job keep standing for the files the program put in their place, also
// when a freed inode comes back as another item's new file: two template jobs in a row over a
// selection refused items as "in use" when the second item's new file took the first's old inode.
TEST(ItemIdentityTest, AnItemStandsForWhatTheProgramPutInItsPlaceThoughInodesComeBack)
{
    const dev_t device = 0x1001;
    const ItemIdentity a = ItemIdentity::of(file(device, 10));
    const ItemIdentity b = ItemIdentity::of(file(device, 20));
    const ItemIdentity c = ItemIdentity::of(file(device, 40));

    ItemIdentity::replaced(file(device, 10), file(device, 30));   // a's new file
    ItemIdentity::replaced(file(device, 20), file(device, 10));   // b's new file takes a's old inode
    ItemIdentity::replaced(file(device, 30), file(device, 20));   // a again, into b's old inode

    EXPECT_TRUE(a.standsFor(ItemIdentity::of(file(device, 20))));
    EXPECT_TRUE(b.standsFor(ItemIdentity::of(file(device, 10))));
    EXPECT_TRUE(c.standsFor(ItemIdentity::of(file(device, 40))));
    // Another item's file, or one on another device, is not the item.
    EXPECT_FALSE(c.standsFor(ItemIdentity::of(file(device, 20))));
    EXPECT_FALSE(a.standsFor(ItemIdentity::of(file(device + 1, 20))));
}

// A link is taken as itself: a file swapped for a link is not the file, whatever its inode.
TEST(ItemIdentityTest, AFileAndALinkAreNeverTheSame)
{
    const dev_t device = 0x1002;
    struct stat link = file(device, 10);
    link.st_mode = S_IFLNK | 0777;
    EXPECT_FALSE(ItemIdentity::of(file(device, 10)).standsFor(ItemIdentity::of(link)));
    EXPECT_FALSE(ItemIdentity().standsFor(ItemIdentity::of(file(device, 10))));
}
