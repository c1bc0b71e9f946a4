/*
 * Checks what the name field shows for an item, for a group, and when there is nothing to name. A
 * usable item appears as editable text with an empty message, and in the other cases the text is
 * empty and a message stands in its place. The field itself stays visible throughout.
 */
#include "renamer/RenamerField.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using RenamerFieldTest = TempHomeTest;

TEST_F(RenamerFieldTest, ShowsTheNameOrWhatStandsInItsPlace)
{
    const QString path = workPath(QStringLiteral("Käse & Brot.txt"));
    ASSERT_TRUE(Fixtures::writeFile(path, "x"));
    const FolderItem item = FolderItem::fromPath(path);
    // No file is written under this name, so the item stands for one that vanished between
    // selection and display.
    const FolderItem gone = FolderItem::fromPath(workPath(QStringLiteral("gone.txt")));
    RenamerField field;
    const struct {
        const char* name;
        std::function<void()> show;
        QString text;
        QString message;
    } cases[] = {
        {"an item", [&] { field.mshowrena(item, 0); }, QStringLiteral("Käse & Brot.txt"), {}},
        {"a group", [&] { field.mshowgroup(3, 0); }, {}, QStringLiteral("3 Items")},
        {"a group the file manager did not give",
         [&] { field.mshowgroup(3, ResultCodes::kFileManagerTimeout); }, {},
         QStringLiteral("Timeout: application is busy")},
        {"nothing selected", [&] { field.mshowrena(FolderItem(), 0); }, {}, QStringLiteral("No selection")},
        {"nothing, the enabler failed", [&] { field.mshowrena(FolderItem(), ResultCodes::kEnablerError); }, {},
         QStringLiteral("Enabler Error (-900007)")},
        {"an item gone meanwhile", [&] { field.mshowrena(gone, 0); }, {}, QStringLiteral("No selection")},
        {"a code without a text of its own", [&] { field.mshowrena(FolderItem(), -1); }, {},
         QStringLiteral("No selection")},
    };
    // One field serves all rows, so each call must also clear what the row before it left. The
    // group, for instance, must drop the name shown just before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        EXPECT_EQ(field.Text(), c.text);
        EXPECT_EQ(field.message(), c.message);
        EXPECT_FALSE(field.isHidden());
    }
}
