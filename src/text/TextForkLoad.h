#pragma once

#include "text/DataloadThread.h"
#include "text/TextDecoding.h"

#include <functional>
#include <memory>

class BinaryStream;

// A text file's data fork as a loader's work: read on the loader's thread in chunks of
// chunkBytes up to limit bytes (below 0: all of it), decoded into plain runs. What the field
// does at each stage comes back as steps on its own thread, in order with the text.
namespace TextForkLoad {

struct Steps {
    std::function<void(qint64 bytes)> chunkIn;      // a chunk's text is in the field (and a long line it ends in)
    std::function<void()> restart;                  // not UTF-8 after all: Mac Roman from the start
    std::function<void(int code)> failed;           // the fork could not be read on
    std::function<void(std::shared_ptr<TextDecoding> decoding)> decoded;   // the end: how it was read
};

DataloadThread::Work work(std::shared_ptr<BinaryStream> fork, qint64 limit, qint64 chunkBytes, Steps steps);

}
