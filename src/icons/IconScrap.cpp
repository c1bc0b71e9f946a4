/*
 * Writes an icon family to the clipboard in two formats and reads back just its own, through
 * QMimeData both ways. The encoded family is put there even when no PNG can be made from it.
 */
#include "icons/IconScrap.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <exception>
#include <memory>

namespace IconScrap {

void putOnScrap(const IconFamily& family)
{
    try {
        auto data = std::make_unique<QMimeData>();
        data->setData(kIconFamilyType, family.encode());
        const QImage best = family.bestImage(128);
        if (!best.isNull()) {
            QByteArray png;
            QBuffer buffer(&png);
            if (buffer.open(QIODevice::WriteOnly) && best.save(&buffer, "PNG"))
                data->setData(QStringLiteral("image/png"), png);
        }
        // The clipboard takes ownership of the mime data, hence release().
        QGuiApplication::clipboard()->setMimeData(data.release());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IconScrap.putOnScrap"));
    }
}

int fromScrap(IconFamily& out)
{
    try {
        out = IconFamily();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data == nullptr || !data->hasFormat(kIconFamilyType))
            return ResultCodes::kResourceNotFound;
        // Both the code and the validity are checked, and out is emptied again, so a caller never
        // sees a half-read family.
        if (IconFamily::decode(data->data(kIconFamilyType), out) != 0 || !out.isValid()) {
            out = IconFamily();
            return ResultCodes::kResourceNotFound;
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IconScrap.fromScrap"));
        out = IconFamily();
        return ResultCodes::kResourceNotFound;
    }
}

}
