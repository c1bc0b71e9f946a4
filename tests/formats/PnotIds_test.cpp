/*
 * Checks the search for the small and big picture ids in a pnot record, which goes by the marker
 * text before each id and not by fixed offsets. Complete records come from the encoder, while
 * hand-made ones cover odd markers and cut ends.
 */
#include "formats/PnotIds.h"

#include "formats/PnotRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Packs the id high byte first, so 300 becomes 01 2C.
QByteArray id(int value)
{
    return QByteArray(1, char(value >> 8)) + char(value & 0xFF);
}

// Each record with the ids found; ids not found keep the caller's -1.
TEST(PnotIds, FindsTheIdsAfterTheirMarkers)
{
    const QByteArray full = PnotRecord::encode(PnotRecord::Form::Long, 0x12345678);
    const QByteArray shortRecord = PnotRecord::encode(PnotRecord::Form::Short, 0x12345678);
    // Each id needs both its bytes: the short record's lie at offsets 10 and 11, the big id's at
    // 26 and 27, so cuts to 11 and 27 bytes leave half an id, which counts as not found. 0xFFFF
    // must come back as 65535, since a signed reading would give the -1 that means no id.
    const struct {
        std::string name;
        QByteArray record;
        int smallId;
        int bigId;
    } cases[] = {
        {"34 bytes", full, 11111, 11112},
        {"12 bytes", shortRecord, 11111, -1},
        {"all zero", PnotRecord::zeros(PnotRecord::Form::Long), -1, -1},
        {"empty", {}, -1, -1},
        {"PrevPICT alone: its tail is no small marker", "PrevPICT" + id(300), -1, 300},
        {"PrevPICT first hides a later PICT", "PrevPICT" + id(300) + "PICT" + id(301), -1, 300},
        {"lower-case pict", QByteArray(6, '\0') + "pict" + id(128), 128, -1},
        {"Prevpict is no big marker", "Prevpict" + id(5), 5, -1},
        {"cut inside the small id", shortRecord.first(11), -1, -1},
        {"cut inside the big id", full.first(27), 11111, -1},
        {"markers at the very end", QByteArray("xxPICT"), -1, -1},
        {"other software's id", QByteArray(6, '\0') + "PICT" + id(0xFFFF), 0xFFFF, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int smallId = -1;
        int bigId = -1;
        PnotIds::read(c.record, smallId, bigId);
        EXPECT_EQ(smallId, c.smallId);
        EXPECT_EQ(bigId, c.bigId);
    }
}

}
