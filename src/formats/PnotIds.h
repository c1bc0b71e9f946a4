#pragma once

#include <QByteArrayView>

// The two picture ids a preview record ('pnot') names, found by their markers rather than at
// fixed offsets, so that records other software wrote read by the same rule:
// - the big picture's id: the u16 after the first "PrevPICT" (exact bytes);
// - the small picture's id: the u16 after the first "PICT" in any letter case, unless that
//   first "PICT" is the tail of the "PrevPICT" marker: then there is no small id.
// An id whose marker is missing or whose two bytes would run past the record is not found.
namespace PnotIds {

// Sets each id it finds; an id not found keeps the value the caller passed (0: no picture).
void read(QByteArrayView record, int& smallId, int& bigId);

}
