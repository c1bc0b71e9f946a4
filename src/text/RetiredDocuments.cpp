#include "text/RetiredDocuments.h"

#include "foundation/Exc.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// A layout that lays nothing out: what is removed from a retired document is not laid out again.
class NoLayout : public QAbstractTextDocumentLayout {
public:
    explicit NoLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}
    void draw(QPainter*, const PaintContext&) override {}
    int hitTest(const QPointF&, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 0; }
    QSizeF documentSize() const override { return {}; }
    QRectF frameBoundingRect(QTextFrame*) const override { return {}; }
    QRectF blockBoundingRect(const QTextBlock&) const override { return {}; }

protected:
    void documentChanged(int, int, int) override {}
};

}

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
    // Removed text is no step to undo, and no longer laid out.
    document->setUndoRedoEnabled(false);
    document->setDocumentLayout(new NoLayout(document.get()));
    m_documents.push_back(std::move(document));
    if (!m_timer.isActive())
        m_timer.start();
}

// One slice off the front of the oldest document; an emptied document goes.
void RetiredDocuments::slice()
{
    try {
        if (m_documents.empty()) {
            m_timer.stop();
            return;
        }
        QTextDocument* document = m_documents.front().get();
        const int length = document->characterCount() - 1;
        if (length <= 0) {
            m_documents.erase(m_documents.begin());
            return;
        }
        const int chars = std::min(length, m_sliceChars);
        QElapsedTimer clock;
        clock.start();
        QTextCursor cursor(document);
        cursor.setPosition(chars, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        // The next slice as long as this one would have had to be to take the whole time.
        const qint64 target = qint64(kSliceMilliseconds) * 1000000;
        const qint64 took = std::max<qint64>(clock.nsecsElapsed(), 1);
        if (chars == m_sliceChars || took > target) {
            const qint64 fitting = std::min<qint64>(qint64(chars) * target / took, kMostChars);
            m_sliceChars = std::clamp(static_cast<int>((m_sliceChars + fitting) / 2), kFewestChars, kMostChars);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "RetiredDocuments.slice");
        m_documents.clear();
        m_timer.stop();
    }
}
