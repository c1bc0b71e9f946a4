#include "preview/TembryPDFClass.h"

#include "items/ItemBytes.h"
#include "multimedia/PdfModule.h"

#include <QImageReader>
#include <QPainter>

namespace {

constexpr int kNoPDF = -7548695;

// A page's size in whole points; empty when the document has no such page.
QSize pointSize(const PdfPages& doc, int page)
{
    const QSizeF size = doc.pagePointSize(page - 1);
    if (!size.isValid() || size.width() < 1.0 || size.height() < 1.0)
        return {};
    return QSize(static_cast<int>(size.width()), static_cast<int>(size.height()));
}

// W x H fitted into w x h, never enlarged; equal proportions take the height.
QSize fitted(QSize page, int w, int h)
{
    const double W = page.width();
    const double H = page.height();
    if (!(h < H || w < W))
        return page;
    if (H / W < static_cast<double>(h) / w)
        return QSize(w, static_cast<int>(H * (w / W)));
    return QSize(static_cast<int>(W * (h / H)), h);
}

}

TembryPDFClass::TembryPDFClass() = default;
TembryPDFClass::~TembryPDFClass() = default;

bool TembryPDFClass::isopen() const
{
    return doc != nullptr;
}

int TembryPDFClass::openpdf(const FolderItem& item)
{
    if (item.isNil())
        return -43;
    if (m_useQT)
        return 0;
    doc.reset();
    bytes.reset();
    // Read through the item's own bytes: a name that is no valid text still opens.
    auto data = std::make_unique<ItemBytes>(item.nativePath());
    if (data->error() != 0)
        return kNoPDF;
    // Qt's PDF module loads with the first document.
    const PdfModuleApi* module = PdfModule::api();
    if (!module)
        return kNoPDF;
    std::unique_ptr<QIODevice> device = data->device();
    std::unique_ptr<PdfPages> opened = module->open(device.get());
    if (!opened)
        return kNoPDF;
    bytes = std::move(data);
    this->device = std::move(device);
    doc = std::move(opened);
    m_idc.frames = doc->pageCount();
    if (const QSize first = pointSize(*doc, 1); !first.isEmpty()) {
        m_idc.width = first.width();
        m_idc.height = first.height();
        m_idc.codec = QStringLiteral("PDF");
        m_idc.vres = 72;
        m_idc.hres = 72;
    }
    return 0;
}

PictureRef TembryPDFClass::getpagecg(int w, int h, int page)
{
    if (!doc || w <= 0 || h <= 0)
        return nullptr;
    if (page > doc->pageCount())
        page = doc->pageCount();
    if (page == 0)
        page = 1;
    const QSize media = pointSize(*doc, page);
    if (media.isEmpty())
        return nullptr;
    const QSize target = fitted(media, w, h);
    if (target.isEmpty())
        return nullptr;
    // The page is drawn into a picture as large as the target: the decode budget holds for it.
    const qint64 limit = static_cast<qint64>(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && static_cast<qint64>(target.width()) * target.height() * 4 > limit)
        return nullptr;
    const QImage drawn = doc->render(page - 1, target);
    if (drawn.isNull())
        return nullptr;
    // A fresh picture is white where the page leaves pixels unpainted.
    QImage pixels(target, QImage::Format_ARGB32_Premultiplied);
    if (pixels.isNull())
        return nullptr;
    pixels.fill(Qt::white);
    {
        QPainter painter(&pixels);
        painter.drawImage(0, 0, drawn);
    }
    return std::make_shared<Picture>(pixels);
}
