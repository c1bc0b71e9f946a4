#include "desktop/FakeHotKeys.h"
#include "desktop/GlobalHotKey.h"
#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

constexpr quint32 kSignature = 0x506e642b;   // "Pnd+"

}

// Slots registered together keep each its own answer, and each asks its own desktop service.
TEST(GlobalHotKeyTest, SlotsRegisteredTogetherKeepEachTheirOwnAnswer)
{
    FakeHotKeys desktop;
    FakeHotKeys other;
    other.holdElsewhere(120, 1);
    GlobalHotKey replaced(&desktop);
    GlobalHotKey refused(&other);
    GlobalHotKey added(&desktop);
    ASSERT_EQ(replaced.registerKey(99, 1, kSignature, 1), 0);

    const QList<int> results = GlobalHotKey::registerKeys(
        {{&replaced, 122, 1, kSignature, 1}, {&refused, 120, 1, kSignature, 2}, {&added, 96, 256, kSignature, 3}});
    EXPECT_EQ(results, (QList<int>{0, ResultCodes::kHotKeyExists, 0}));

    // The old combination went; the new ones are with the service of their slot.
    EXPECT_EQ(desktop.registrations(),
              (QVector<FakeHotKeys::Registration>{{kSignature, 1, 122, 1}, {kSignature, 3, 96, 256}}));
    EXPECT_TRUE(other.registrations().isEmpty());
    EXPECT_EQ(replaced.keyCode(), 122);
    EXPECT_TRUE(added.isRegistered());
    EXPECT_FALSE(refused.isRegistered());
    EXPECT_EQ(refused.errorCode(), ResultCodes::kHotKeyExists);
}
