#include "text/RetiredDocuments.h"

#include "foundation/Exc.h"
#include "platform/FreedMemory.h"

#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

RetiredDocuments::RetiredDocuments(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { slice(); });
}

RetiredDocuments::~RetiredDocuments() = default;

void RetiredDocuments::retire(std::unique_ptr<QTextDocument> document)
{
    if (!document)
        return;
    document->setParent(nullptr);
    // Undo stays on: without it the document copies what text is left into a new buffer after
    // every slice that removed enough; with it the buffer is let go of at the end, at once,
    // and each slice's undo steps are cleared as it is cut.
    // The document keeps its layout, as another one would free every block's lines at once.
    document->setUndoRedoEnabled(true);
    m_documents.push_back(std::move(document));
    if (!m_timer.isActive())
        m_timer.start();
}

// One slice of whole paragraphs off the end of the oldest document, so its layout has no
// paragraph left to lay out again; an emptied document goes.
void RetiredDocuments::slice()
{
    try {
        if (m_documents.empty()) {
            m_timer.stop();
            return;
        }
        QTextDocument* document = m_documents.front().get();
        const int end = document->characterCount() - 1;
        if (end <= 0) {
            m_documents.erase(m_documents.begin());
            // What the documents held is free now, and the heap can give it back.
            if (m_documents.empty())
                FreedMemory::shared().giveBackSoon();
            return;
        }
        const int from = document->findBlock(std::max(0, end - m_sliceChars)).position();
        QElapsedTimer clock;
        clock.start();
        QTextCursor cursor(document);
        cursor.setPosition(from);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        const qint64 chars = cursor.selectionEnd() - cursor.selectionStart();
        cursor.removeSelectedText();
        // The slice's undo steps go with it: kept to the end, the emptied document let go of
        // every step of its whole text at once, tens of milliseconds on the window thread.
        document->clearUndoRedoStacks();
        // The next slice as long as this one would have had to be to take the whole time, at
        // most twice as long.
        const qint64 target = qint64(kSliceMilliseconds) * 1000000;
        const qint64 took = std::max<qint64>(clock.nsecsElapsed(), 1);
        if (chars >= m_sliceChars || took > target) {
            const qint64 fitting = std::min<qint64>(chars * target / took, 2 * qint64(m_sliceChars));
            m_sliceChars = static_cast<int>(std::clamp<qint64>((m_sliceChars + fitting) / 2, kFewestChars, kMostChars));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "RetiredDocuments.slice");
        m_documents.clear();
        m_timer.stop();
    }
}
