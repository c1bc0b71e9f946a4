#include "formats/QuickTimeUserDataList.h"

#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"

#include <QHash>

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

bool sameItems(const QuickTimeUserDataList& a, const QuickTimeUserDataList& b)
{
    if (a.items().size() != b.items().size())
        return false;
    for (qsizetype i = 0; i < a.items().size(); ++i) {
        const QuickTimeUserDataList::Item& x = a.items().at(i);
        const QuickTimeUserDataList::Item& y = b.items().at(i);
        if (x.type != y.type || x.contents != y.contents || x.wide != y.wide)
            return false;
    }
    return true;
}

}

// The contents of a movie's 'udta' come from anyone's camera or editor: the items are read
// only inside the bytes, a damaged list keeps nothing, and what was read encodes to bytes that
// read back to the same items. Texts are read only inside their item, and the strict reader of
// the same user data never accepts what this one refuses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QuickTimeUserDataList list;
    list.appendText(1, 0, "stale");
    const int code = QuickTimeUserDataList::decode(bytes, list);
    check(code == 0 || code == ResultCodes::kDamagedFork);

    QByteArray atom;
    atom.append(char((size + 8) >> 24)).append(char((size + 8) >> 16)).append(char((size + 8) >> 8)).append(char(size + 8));
    atom.append("udta").append(bytes);
    QuickTimeUserData texts;
    if (QuickTimeUserData::decodeMovie(atom, texts) == 0)
        check(code == 0);

    if (code != 0) {
        check(list.items().isEmpty() && list.encode().isEmpty());
        return 0;
    }
    qsizetype contents = 0;
    for (const QuickTimeUserDataList::Item& item : list.items())
        contents += item.contents.size();
    check(contents <= bytes.size());

    const QByteArray encoded = list.encode();
    QuickTimeUserDataList again;
    check(QuickTimeUserDataList::decode(encoded, again) == 0 && sameItems(again, list) && again.encode() == encoded);

    // Each item's texts, leniently and strictly.
    QHash<std::uint32_t, int> seen;
    for (const QuickTimeUserDataList::Item& item : list.items()) {
        const int index = ++seen[item.type];
        QuickTimeUserDataList::Text first;
        check(list.firstText(item.type, index, first));
        check(first.bytes.size() <= item.contents.size());
        QByteArray found;
        if (list.textIn(item.type, index, first.region, &found))
            check(found == first.bytes);
    }
    QuickTimeUserDataList::Text none;
    check(!list.firstText(0x3F3F3F3F, list.count(0x3F3F3F3F) + 1, none));

    // Removing the first item and adding a text touch nothing else.
    if (!list.items().isEmpty()) {
        QuickTimeUserDataList edited = list;
        const std::uint32_t type = list.items().first().type;
        check(edited.remove(type, 1) && edited.items().size() == list.items().size() - 1);
        check(edited.appendText(0xA96E616D, 7, "fuzz") == 0);
        QuickTimeUserDataList back;
        check(QuickTimeUserDataList::decode(edited.encode(), back) == 0 && sameItems(back, edited));
        QByteArray text;
        check(back.textIn(0xA96E616D, back.count(0xA96E616D), 7, &text) && text == "fuzz");
    }
    return 0;
}
