#include "text/StyledTextFile.h"

#include "formats/ResultCodes.h"
#include "formats/StyledTextRuns.h"
#include "foundation/Exc.h"
#include "foundation/TextUtilitiesModul.h"
#include "platform/BinaryStream.h"
#include "platform/FolderItem.h"
#include "platform/ItemResourceFork.h"

#include <QFont>
#include <QFontDatabase>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

constexpr int kPreferredStylId = 128;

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
    // A damaged resource keeps the runs that were there whole, and those are applied.
    StyledTextRuns decoded;
    StyledTextRuns::decode(styl, decoded);
    const QList<StyledTextRuns::Run>& runs = decoded.runs();
    const qint64 textLength = document.characterCount() - 1;   // the document's closing paragraph mark
    QTextCursor cursor(&document);
    for (qsizetype i = 0; i < runs.size(); ++i) {
        const StyledTextRuns::Run& run = runs[i];
        const qint64 start = run.start;
        if (start >= textLength)
            return;
        const qint64 end = i + 1 < runs.size() ? std::min<qint64>(textLength, runs[i + 1].start) : textLength;
        if (end <= start)
            continue;

        QTextCharFormat format;
        const QString family = familyOf(run.fontId);
        if (!family.isEmpty())
            format.setFontFamilies({family});
        format.setFontWeight(run.face & StyledTextRuns::kBold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.face & StyledTextRuns::kItalic);
        format.setFontUnderline(run.face & StyledTextRuns::kUnderline);
        if (run.size > 0)
            format.setFontPointSize(run.size);
        format.setForeground(QColor(run.red >> 8, run.green >> 8, run.blue >> 8));
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(end), QTextCursor::KeepAnchor);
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
