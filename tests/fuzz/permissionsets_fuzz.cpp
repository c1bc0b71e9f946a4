#include "formats/PermissionSets.h"
#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

// The sets file is anyone's text: reading answers text or damage only, and the rows the
// editor's list takes write back to bytes that read as the same rows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList pieces;
    const int code = PermissionSets::decode(bytes, pieces);
    check(code == 0 || code == ResultCodes::kDamagedFork);
    if (code != 0) {
        check(pieces.isEmpty());
        return 0;
    }
    const std::vector<PermissionSets::MenuSet> menu = PermissionSets::menuSets(pieces);
    check(menu.size() == std::size_t(pieces.size()));
    for (const PermissionSets::MenuSet& set : menu) {
        const PermissionSets::Change change = PermissionSets::change(set.row);
        for (const int access : change.access)
            check(access == PermissionSets::kUnchanged || !set.row.isEmpty());
    }
    const std::vector<PermissionSets::ListRow> rows = PermissionSets::listRows(pieces);
    QByteArray written;
    const int wrote = PermissionSets::encode(rows, written);
    // A cell read from a piece holds no TAB or CR, so every row read can be written.
    check(wrote == 0);
    QStringList again;
    check(PermissionSets::decode(written, again) == 0);
    check(PermissionSets::listRows(again) == rows);
    return 0;
}
