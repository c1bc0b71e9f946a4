/*
 * Creates and frees byte blocks owned through unique_ptr; running out of memory becomes a null
 * handle, so callers test the result instead of catching bad_alloc.
 */
#include "formats/TembryHandles.h"

#include <new>

namespace TembryHandles {

Handle newHandleTB(qsizetype size)
{
    if (size < 0)
        return nullptr;
    try {
        return std::make_unique<QByteArray>(size, '\0');
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Handle TextToHandleTB(QByteArrayView text)
{
    try {
        return std::make_unique<QByteArray>(text.toByteArray());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void DisposeHandleTB(Handle& handle)
{
    handle.reset();
}

}
