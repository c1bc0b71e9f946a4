/*
 * Runs one input through the Photoshop resource code twice, first as a whole file whose resource
 * section has to be located, then as a bare section. The second pass uses PhotoshopResources::walk
 * as the yardstick: reading the tags and replacing the IPTC block must agree with its code, and
 * its list of places says which blocks to compare afterwards. A broken expectation aborts, which
 * the fuzzer records as a crash.
 */
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"
#include "formats/TembryPhotoshopClass.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

// A Photoshop file's resource section comes from anyone's program: finding it, walking it,
// finding one block and replacing the IPTC block must stay inside the bytes and answer success
// or damage only; a replacement reads back and leaves every other block as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QByteArrayView section;
    const int fileCode = TembryPhotoshopClass::sectionOf(bytes, section);
    check(fileCode == 0 || fileCode == TembryPhotoshopClass::kNotPhotoshop || fileCode == ResultCodes::kDamagedFork);
    check(fileCode == 0 || section.isEmpty());
    if (fileCode == 0) {
        TembryDictionary tags;
        const int code = TembryPhotoshopClass::GetTagsFromIRB(section, tags);
        check(code == 0 || code == TembryPhotoshopClass::kSectionEmpty || code == ResultCodes::kDamagedFork);
        ByteReader in(section);
        // The answer is a code or a length: above 0 it counts the data bytes waiting at the
        // reader's position, so the reader must still hold that many before view() takes them.
        const std::int64_t found = TembryPhotoshopClass::s_Get8BIMResBlock(1036, in, section.size());
        check(found == 0 || found == ResultCodes::kDamagedFork || (found > 0 && in.has(qsizetype(found))));
        if (found > 0) {
            QByteArray jpeg;
            const int thumbCode = TembryPhotoshopClass::thumbnailJpeg(in.view(qsizetype(found)), jpeg);
            check(thumbCode == 0 || thumbCode == TembryPhotoshopClass::kThumbnailNotJpeg
                  || thumbCode == ResultCodes::kDamagedFork);
        }
    }

    QList<PhotoshopResources::Place> before;
    const int walkCode = PhotoshopResources::walk(bytes, before);
    check(walkCode == 0 || walkCode == ResultCodes::kDamagedFork);
    TembryDictionary tags;
    const int tagsCode = TembryPhotoshopClass::GetTagsFromIRB(bytes, tags);
    // Empty input is the one case where the tag reader answers with its own code instead of the
    // walk's.
    check(tagsCode == (bytes.isEmpty() ? TembryPhotoshopClass::kSectionEmpty : walkCode));

    // Shares the input's bytes until the first write detaches it, so bytes stays the untouched
    // original for the comparisons below.
    QByteArray replaced = bytes;
    const int addCode = TembryPhotoshopClass::addIPTCtoImageResourceBlock(QByteArrayView("\x04\x04", 2), replaced, "fuzz");
    check(addCode == walkCode);
    if (addCode != 0) {
        check(replaced == bytes);
        return 0;
    }
    TembryDictionary after;
    check(TembryPhotoshopClass::GetTagsFromIRB(replaced, after) == 0);
    check(after.GetValueAsString(PhotoshopResources::kIptcResource) == "fuzz");
    for (const PhotoshopResources::Place& place : before) {
        // The IPTC block is left out because its value is now "fuzz"; the others are compared by
        // id, not by position.
        if (place.imageResource && place.id != PhotoshopResources::kIptcResource)
            check(after.GetValueAsString(place.id) == tags.GetValueAsString(place.id));
    }
    return 0;
}
