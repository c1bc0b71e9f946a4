#include "text/StyledTextFile.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/TextUtilitiesModul.h"
#include "platform/BinaryStream.h"
#include "platform/FolderItem.h"
#include "platform/ItemResourceFork.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextCursor>
#include <QTextDocument>

#include <QtEndian>

namespace {

constexpr int kStyleRunSize = 20;   // start, height, ascent, font, face, filler, size, RGB
constexpr int kPreferredStylId = 128;

enum FaceBit : quint8 { Bold = 1, Italic = 2, Underline = 4 };

// Classic font family numbers, mapped to what a Linux desktop has.
QString familyOf(int fontId)
{
    switch (fontId) {
    case 2: case 20:
        return QStringLiteral("serif");
    case 4: case 22:
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    case 3: case 21:
        return QStringLiteral("sans-serif");
    default:
        return {};
    }
}

QByteArray stylResource(const FolderItem& file)
{
    auto fork = file.OpenResourceFork();
    if (!fork)
        return {};
    if (fork->hasResource(QStringLiteral("styl"), kPreferredStylId))
        return fork->GetResource(QStringLiteral("styl"), kPreferredStylId);
    if (fork->ResourceCount(QStringLiteral("styl")) > 0)
        return fork->GetResource(QStringLiteral("styl"), fork->ResourceID(QStringLiteral("styl"), 0));
    return {};
}

}

namespace StyledTextFile {

void applyStyleRuns(const QByteArray& styl, QTextDocument& document)
{
    if (styl.size() < 2)
        return;
    const auto* bytes = reinterpret_cast<const uchar*>(styl.constData());
    const int runs = qFromBigEndian<quint16>(bytes);
    const int textLength = document.characterCount() - 1;   // the document's closing paragraph mark
    QTextCursor cursor(&document);
    for (int i = 0; i < runs; ++i) {
        const int offset = 2 + i * kStyleRunSize;
        if (offset + kStyleRunSize > styl.size())
            return;
        const uchar* run = bytes + offset;
        const int start = static_cast<int>(qFromBigEndian<quint32>(run));
        if (start >= textLength)
            return;
        int end = textLength;
        if (i + 1 < runs && offset + 2 * kStyleRunSize <= styl.size())
            end = std::min(textLength, static_cast<int>(qFromBigEndian<quint32>(run + kStyleRunSize)));
        if (end <= start)
            continue;

        QTextCharFormat format;
        const QString family = familyOf(qFromBigEndian<qint16>(run + 8));
        if (!family.isEmpty())
            format.setFontFamilies({family});
        const quint8 face = run[10];
        format.setFontWeight(face & Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(face & Italic);
        format.setFontUnderline(face & Underline);
        const int size = qFromBigEndian<qint16>(run + 12);
        if (size > 0)
            format.setFontPointSize(size);
        format.setForeground(QColor(qFromBigEndian<quint16>(run + 14) >> 8,
                                    qFromBigEndian<quint16>(run + 16) >> 8,
                                    qFromBigEndian<quint16>(run + 18) >> 8));
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

int load(const FolderItem& file, QTextDocument& document)
{
    try {
        if (file.isNil() || !file.Exists())
            return ResultCodes::kFileNotFound;
        int error = 0;
        auto stream = file.OpenAsBinaryFile(false, &error);
        if (!stream)
            return error ? error : ResultCodes::kIOError;
        QByteArray data = stream->Read(file.Length());
        // Classic styled text is Mac OS Roman: one byte is one character, so the style
        // offsets stay valid.
        QString text = TextUtilitiesModul::decodeAs(data, QStringLiteral("macintosh"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        document.setPlainText(text);
        applyStyleRuns(stylResource(file), document);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), "StyledTextFile.load");
        return ResultCodes::kIOError;
    }
}

}
