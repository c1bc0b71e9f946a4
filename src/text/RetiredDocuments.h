#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class QTextDocument;

// Documents a view no longer shows, emptied from their end a slice at a time between the
// window's events: freeing the blocks and layouts of a long document at once would hold the
// window up for as long as its text took to arrive. What is still held goes with this object.
class RetiredDocuments : public QObject {
    Q_OBJECT
public:
    // How long one slice should take; the first slice removes kFirstSliceChars characters,
    // later ones as many as the last one's time says fit.
    static constexpr int kSliceMilliseconds = 4;
    static constexpr int kFirstSliceChars = 16 * 1024;
    static constexpr int kFewestChars = 1024;
    static constexpr int kMostChars = 1024 * 1024;

    explicit RetiredDocuments(QObject* parent = nullptr);
    ~RetiredDocuments() override;

    // Takes document, which no view, cursor of ours or signal of ours points at any more.
    void retire(std::unique_ptr<QTextDocument> document);
    // Documents not freed yet.
    std::size_t held() const { return m_documents.size(); }

private:
    void slice();

    std::vector<std::unique_ptr<QTextDocument>> m_documents;
    QTimer m_timer;
    int m_sliceChars = kFirstSliceChars;
};
