/*
 * Builds a closure that reads the fork chunk by chunk, decodes it and hands text and steps to the
 * sink in the order they arise. Bytes that fail to decode send it back to the start in Mac Roman,
 * with restart queued ahead of the new text. The decoder is shared with the last step, which may
 * run after the closure has returned.
 */
#include "text/TextForkLoad.h"

#include "items/BinaryStream.h"

#include <QTextCharFormat>

namespace TextForkLoad {

DataloadThread::Work work(std::shared_ptr<BinaryStream> fork, qint64 limit, qint64 chunkBytes, Steps steps)
{
    return [fork, limit, chunkBytes, steps](DataloadSink& sink, const std::function<bool()>& stopped) {
        if (!fork)
            return false;
        const qint64 forkLength = fork->Length();
        // A whole fork that ends inside a character is no UTF-8 either; one cut at the limit
        // only loses that character.
        const bool whole = limit < 0 || limit >= forkLength;
        auto decoding = std::make_shared<TextDecoding>();
        qint64 read = 0;
        while (!stopped()) {
            qint64 size = chunkBytes;
            bool last = false;
            // In a longer fork, limit 100 and chunks of 40 give reads of 40, 40 and 20; with limit
            // 80 a third round reads nothing and just closes the decoding.
            if (limit >= 0 && limit < read + chunkBytes) {
                size = limit - read;
                last = true;
            }
            if (read + size >= forkLength) {
                size = forkLength - read;
                last = true;
            }
            const QByteArray bytes = size > 0 ? fork->Read(size) : QByteArray();
            if (const int error = fork->LastError(); error != 0) {
                sink.then([steps, error] { steps.failed(error); });
                return true;
            }
            QString text;
            bool decoded = decoding->decode(bytes, last, text);
            if (decoded && last && whole && decoding->cutInsideCharacter())
                decoded = false;
            if (!decoded) {
                decoding->reset(TextDecoding::Encoding::MacRoman);
                fork->setPosition(0);
                read = 0;
                sink.then(steps.restart);
                continue;
            }
            sink.run(text, QTextCharFormat());
            read += bytes.size();
            const qint64 chunk = bytes.size();
            sink.thenAtBreak([steps, chunk] { steps.chunkIn(chunk); });
            // An empty read ends the loop too, so a fork that gives nothing does not keep it
            // turning.
            if (last || bytes.isEmpty())
                break;
        }
        sink.then([steps, decoding] { steps.decoded(decoding); });
        return true;
    };
}

}
