#include "preview/PPictureClass.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "platform/ItemBytes.h"
#include "preview/PPictureClassGlobals.h"

#include <QImageReader>

#include <memory>

void PPictureClassGlobals::MshowPreviewCheckPictureClass()
{
    if (!EPPictureC)
        EPPictureC = std::make_shared<PPictureClass>();
}

void PPictureClass::clear()
{
    m_item = FolderItem();
    m_kind = 0;
    m_picture = QImage();
}

int PPictureClass::readPicture(ItemBytes& bytes, QSize bounds, QImage& out, const std::atomic<bool>* cancelled)
{
    try {
        out = QImage();
        if (bytes.error() != 0)
            return bytes.error();
        const std::unique_ptr<QIODevice> device = bytes.device(cancelled);
        QImageReader reader(device.get());
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // Decoded at the size shown: a JPEG then reads only the scale it needs.
        if (full.isValid() && bounds.width() > 0 && bounds.height() > 0
            && (full.width() > bounds.width() || full.height() > bounds.height()))
            reader.setScaledSize(full.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        if (!reader.read(&out)) {
            out = QImage();
            return ResultCodes::kIOError;
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PPictureClass.readPicture"));
        out = QImage();
        return ResultCodes::kIOError;
    }
}

int PPictureClass::PPgetpreview(const FolderItem& item, const QString& suffix, int width, int height, int zoom,
                                int maxSize, int kind)
{
    Q_UNUSED(suffix) Q_UNUSED(zoom) Q_UNUSED(maxSize)
    clear();
    m_item = item;
    m_kind = kind;
    if (kind != 1)
        return 0;
    ItemBytes bytes(item.nativePath());
    // A pipe or device named like a picture is never read.
    if (bytes.error() != 0)
        return bytes.error() == ResultCodes::kNotAFile ? ResultCodes::kFileNotFound : bytes.error();
    return readPicture(bytes, QSize(width, height), m_picture);
}

void PPictureClass::PPloadfile(const FolderItem& item, const QString& suffix, int maxOriginal, int kind)
{
    Q_UNUSED(suffix) Q_UNUSED(maxOriginal)
    clear();
    m_item = item;
    m_kind = kind;
}

int PPictureClass::PPCreatePreview(const FolderItem& item, const QString& suffix, bool overwrite, bool earlier,
                                   bool sharpen, int minSize, int kind)
{
    Q_UNUSED(suffix) Q_UNUSED(overwrite) Q_UNUSED(earlier) Q_UNUSED(sharpen) Q_UNUSED(minSize)
    clear();
    m_item = item;
    m_kind = kind;
    return ResultCodes::kUnimplemented;
}
