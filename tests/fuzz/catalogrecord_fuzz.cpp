#include "formats/CatalogRecord.h"

#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The line of a failed check, for whoever reads the finding.
void check(bool condition, unsigned line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at line %u\n", line);
        std::abort();
    }
}

}

// A catalog record is read from whatever bytes the file layer hands over: only a whole record
// decodes, it keeps exactly its own bytes, every field reads inside them, and a date written
// back as read reads the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CatalogRecord record;
    record.setNodeID(7);
    const int code = CatalogRecord::decode(bytes, record);
    if (size < std::size_t(CatalogRecord::kSize)) {
        check(code == ResultCodes::kDamagedFork && record == CatalogRecord());
        return 0;
    }
    check(code == 0 && record.bytes() == bytes.first(CatalogRecord::kSize));

    (void)record.nodeFlags();
    (void)record.volume();
    (void)record.parentDirID();
    (void)record.nodeID();
    (void)record.userID();
    (void)record.groupID();
    (void)record.mode();
    (void)record.finderFlags();
    check(record.finderInfo().size() == CatalogRecord::kFinderInfoSize);
    check(record.extFinderInfo().size() == CatalogRecord::kFinderInfoSize);
    (void)record.dataLogicalSize();
    (void)record.dataPhysicalSize();
    (void)record.rsrcLogicalSize();
    (void)record.rsrcPhysicalSize();
    (void)record.valence();

    CatalogRecord copy = record;
    for (const int at : {CatalogRecord::kCreateDateAt, CatalogRecord::kContentModAt, CatalogRecord::kAttrModAt,
                         CatalogRecord::kAccessDateAt, CatalogRecord::kBackupDateAt}) {
        const std::int64_t date = record.dateAt(at);
        check(date >= 0 && date <= CatalogRecord::kMaxDate);
        copy.setDateAt(at, date);
        check(copy.dateAt(at) == date);
    }
    copy.setFinderInfo(record.finderInfo());
    copy.setExtFinderInfo(record.extFinderInfo());
    check(copy.bytes().size() == CatalogRecord::kSize && copy.finderInfo() == record.finderInfo());

    CatalogRecord again;
    check(CatalogRecord::decode(record.bytes(), again) == 0 && again == record);
    return 0;
}
