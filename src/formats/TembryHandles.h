#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The blocks that carry a user-data item's bytes to and from QT_API: exactly the bytes, no
// terminator, no length in front. A null handle is none (memory was short).
namespace TembryHandles {

using Handle = std::unique_ptr<QByteArray>;

// size zero bytes; null when memory is short or size is negative.
Handle newHandleTB(qsizetype size);
// The bytes of text, n bytes for n, never one more; null when memory is short.
Handle TextToHandleTB(QByteArrayView text);
void DisposeHandleTB(Handle& handle);

}
