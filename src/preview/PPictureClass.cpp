#include "preview/PPictureClass.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "preview/PPictureClassGlobals.h"

#include <QFileInfo>
#include <QImageReader>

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

int PPictureClass::PPgetpreview(const FolderItem& item, const QString& suffix, int width, int height, int zoom,
                                int maxSize, int kind)
{
    Q_UNUSED(suffix) Q_UNUSED(zoom) Q_UNUSED(maxSize)
    try {
        clear();
        m_item = item;
        m_kind = kind;
        if (kind != 1)
            return 0;
        // A pipe or device named like a picture would block the reader.
        const QFileInfo info(item.path());
        if (!info.isFile())
            return ResultCodes::kFileNotFound;
        QImageReader reader(item.path());
        reader.setAutoTransform(true);
        const QSize full = reader.size();
        // Decoded at the size shown: a JPEG then reads only the scale it needs.
        if (full.isValid() && width > 0 && height > 0 && (full.width() > width || full.height() > height))
            reader.setScaledSize(full.scaled(width, height, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        if (!reader.read(&m_picture)) {
            m_picture = QImage();
            return ResultCodes::kIOError;
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PPictureClass.PPgetpreview"));
        m_picture = QImage();
        return ResultCodes::kIOError;
    }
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
