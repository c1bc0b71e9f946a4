/*
 * Checks how a multiple selection is reduced to one label and one folder: the value the items
 * share, or a sign that they differ. For labels that sign is -1, shown as a dash, and for folders
 * an empty optional. The first item sets what later ones are compared with, so a nil one in front
 * counts as label 0 or as no folder, while later nil items are passed over.
 */
#include "filesystem/Labels.h"
#include "infolist/MultiSelectionSummary.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

class MultiSelectionSummaryTest : public TempHomeTest {
protected:
    // A file at relative path with the given label.
    FolderItem labelled(const QString& relative, int label)
    {
        const QString path = workPath(relative);
        if (!Fixtures::writeFile(path, "x"))
            return {};
        const FolderItem item = FolderItem::fromPath(path);
        // Label 0 needs no write. A failure gives a nil item, which the tests catch before using
        // it.
        if (label != 0 && Labels::MLabel(item, label) != 0)
            return {};
        // Made anew from the path, so the tests don't depend on the object that set the label.
        return FolderItem::fromPath(path);
    }
};

TEST_F(MultiSelectionSummaryTest, SharedLabelOrADash)
{
    const FolderItem two = labelled(QStringLiteral("a"), 2);
    const FolderItem twoAgain = labelled(QStringLiteral("b"), 2);
    const FolderItem five = labelled(QStringLiteral("c"), 5);
    const FolderItem none = labelled(QStringLiteral("d"), 0);
    const FolderItem noneAgain = labelled(QStringLiteral("e"), 0);
    // A nil item is valid input here, so a failed setup would otherwise quietly turn one case into
    // another.
    ASSERT_FALSE(two.isNil() || twoAgain.isNil() || five.isNil() || none.isNil() || noneAgain.isNil());
    const struct {
        const char* name;
        QList<FolderItem> items;
        int label;
        const char* text;
    } cases[] = {
        {"two, two and five differ", {two, twoAgain, five}, -1, "    -"},
        {"all carry label 0", {none, noneAgain}, 0, "    None"},
        {"all carry label 2", {two, twoAgain}, 2, "    Green"},
        {"a nil first item compares the others with 0", {FolderItem(), none, noneAgain}, 0, "    None"},
        {"a nil first item and a labelled one differ", {FolderItem(), two}, -1, "    -"},
        {"nil items later are passed over", {two, FolderItem(), twoAgain}, 2, "    Green"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For a nil item followed by label 2, the comparison is 0 against 2, hence -1.
        const int label = MultiSelectionSummary::multi_getLabel(c.items);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(MultiSelectionSummary::labelText(label), QString::fromLatin1(c.text));
    }
}

TEST_F(MultiSelectionSummaryTest, SharedFolderOrNone)
{
    const FolderItem a = labelled(QStringLiteral("one/a"), 0);
    const FolderItem b = labelled(QStringLiteral("one/b"), 0);
    const FolderItem c = labelled(QStringLiteral("two/c"), 0);
    // Never created on disk; it takes no part in the comparison, just like a nil item.
    const FolderItem gone = FolderItem::fromPath(workPath(QStringLiteral("two/gone")));
    const FolderItem one = FolderItem::fromPath(workPath(QStringLiteral("one")));
    ASSERT_FALSE(a.isNil() || b.isNil() || c.isNil());

    EXPECT_EQ(MultiSelectionSummary::multi_getPath({a, b}), std::optional<FolderItem>(one));
    EXPECT_EQ(MultiSelectionSummary::multi_getPath({a, gone, b}), std::optional<FolderItem>(one));
    EXPECT_EQ(MultiSelectionSummary::multi_getPath({a, c}), std::nullopt);
    // A first item that takes no part leaves nothing to share: a later one then differs.
    EXPECT_EQ(MultiSelectionSummary::multi_getPath({FolderItem(), a, b}), std::nullopt);
    // When no item takes part, nothing differs: the result holds a nil folder, which is not the
    // same as nullopt.
    EXPECT_EQ(MultiSelectionSummary::multi_getPath({gone, FolderItem()}), std::optional<FolderItem>(FolderItem()));
}
