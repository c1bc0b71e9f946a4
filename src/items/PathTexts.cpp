/*
 * Carries path bytes as text and back without loss: what does not survive decoding travels as a
 * percent-encoded file: URI.
 */
#include "items/PathTexts.h"

#include <QFile>
#include <QUrl>

namespace PathTexts {

namespace {

constexpr char kScheme[] = "file:";

}

QString of(const QByteArray& path)
{
    if (const QString text = QFile::decodeName(path); QFile::encodeName(text) == path)
        return text;
    return QString::fromLatin1("file://" + path.toPercentEncoding("/"));
}

QByteArray nativeOf(const QString& text)
{
    if (!text.startsWith(QLatin1String(kScheme)))
        return QFile::encodeName(text);
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile()
        || !(url.host().isEmpty() || url.host() == QLatin1String("localhost")))
        return {};
    // The encoded form keeps bytes that are no UTF-8; decoding it gives them back.
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
}

}
