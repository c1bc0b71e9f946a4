/*
 * Opens PDF documents through Qt and exposes them as PdfPages behind a C entry point. open loads
 * the device, gives up with null unless the document is ready, and otherwise wraps it in a
 * QtPdfPages that owns it and forwards each call.
 */
#include "multimedia/PdfModule.h"

#include <QCoreApplication>
#include <QPdfDocument>

namespace {

class QtPdfPages : public PdfPages {
public:
    explicit QtPdfPages(std::unique_ptr<QPdfDocument> document)
        : m_document(std::move(document))
    {
    }
    int pageCount() const override { return m_document->pageCount(); }
    QSizeF pagePointSize(int page) const override { return m_document->pagePointSize(page); }
    QImage render(int page, QSize size) override { return m_document->render(page, size); }

private:
    std::unique_ptr<QPdfDocument> m_document;
};

std::unique_ptr<PdfPages> open(QIODevice* device)
{
    auto document = std::make_unique<QPdfDocument>();
    document->load(device);
    // A document still loading counts as a failure too, since nothing here waits for it.
    if (document->status() != QPdfDocument::Status::Ready)
        return nullptr;
    // Opened on a worker, used later on the window's thread as well.
    if (QCoreApplication* app = QCoreApplication::instance(); app && document->thread() != app->thread())
        document->moveToThread(app->thread());
    return std::make_unique<QtPdfPages>(std::move(document));
}

}

extern "C" Q_DECL_EXPORT const PdfModuleApi* pendrimory_pdf_module()
{
    static const PdfModuleApi api{PdfModule::kVersion, &open};
    return &api;
}
