/*
 * Parses a launcher's desktop entry and turns its Exec line into argument lists, one for each
 * program start. Parsing keeps the main group's values raw; a lookup picks the best match for the
 * user's locale and then undoes the escapes. For a launch the line is split into words whose
 * pieces remember whether they were quoted, the document codes decide how many starts there are,
 * and the words are expanded for each start. Document paths are passed as file system bytes, so
 * names that are not valid text survive.
 */
#include "items/DesktopEntry.h"

#include "formats/ResultCodes.h"
#include "items/BinaryStream.h"

#include <QFile>
#include <QUrl>

#include <algorithm>

namespace {

constexpr qint64 kLargestEntry = 1 << 20;      // a launcher entry is a few kilobytes

// The key file's own escapes, undone before the Exec line is split.
QString unescapeValue(const QString& raw)
{
    // A single pass, so an escaped backslash cannot begin a second escape: two backslashes and an
    // s become a backslash and an s, not a space. A lone backslash at the end is kept.
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out.append(c);
            continue;
        }
        switch (raw[++i].unicode()) {
        case 's': out.append(QLatin1Char(' ')); break;
        case 'n': out.append(QLatin1Char('\n')); break;
        case 't': out.append(QLatin1Char('\t')); break;
        case 'r': out.append(QLatin1Char('\r')); break;
        case '\\': out.append(QLatin1Char('\\')); break;
        default: out.append(c).append(raw[i]); break;   // not ours: the Exec quoting reads it
        }
    }
    return out;
}

// One word of the Exec line as pieces, so field codes are only read outside quotes.
struct Piece {
    QString text;
    bool quoted = false;
};
using Word = QList<Piece>;

bool splitExec(const QString& line, QList<Word>& words)
{
    Word word;
    bool inWord = false;
    auto addText = [&](const QString& text, bool quoted) {
        // Neighbouring text of one kind joins into a single piece. Plain text arrives one
        // character at a time, and expandWord recognises %F only if both characters sit in the
        // same piece.
        if (!word.isEmpty() && word.last().quoted == quoted)
            word.last().text += text;
        else
            word.append({text, quoted});
        // Set even for empty text, so that "" makes a word and in the end an empty argument.
        inWord = true;
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else if (c == QLatin1Char('"')) {
            QString text;
            // Stops on the closing quote, which the outer loop then steps over; reaching the end
            // of the line instead means the quote was never closed.
            for (++i; i < line.size() && line[i] != QLatin1Char('"'); ++i) {
                // Inside double quotes only these four are escaped; any other backslash stays.
                if (line[i] == QLatin1Char('\\') && i + 1 < line.size()
                    && QStringLiteral("\"`$\\").contains(line[i + 1]))
                    ++i;
                text.append(line[i]);
            }
            if (i == line.size())
                return false;
            addText(text, true);
        } else if (c == QLatin1Char('\'')) {
            // Not in the standard, but entries in the wild use shell-style single quotes.
            const qsizetype end = line.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return false;
            addText(line.mid(i + 1, end - i - 1), true);
            i = end;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            addText(QString(line[++i]), true);      // escaped: counts as quoted
        } else {
            addText(QString(c), false);
        }
    }
    if (inWord)
        words.append(word);
    return !words.isEmpty();
}

struct Fields {
    QList<QByteArray> documents;   // this start's documents, as the file system's bytes
    QString name;
    QString icon;
    QString location;
};

// Bytes that are no UTF-8 are percent-encoded as they are; a text would have lost them.
QByteArray urlOf(const QByteArray& path)
{
    if (const QString text = QFile::decodeName(path); QFile::encodeName(text) == path)
        return QUrl::fromLocalFile(text).toEncoded();
    return "file://" + path.toPercentEncoding("/");
}

// Appends the word's arguments (none, one or several); false when the word is refused.
bool expandWord(const Word& word, const Fields& fields, QList<QByteArray>& out)
{
    // %F, %U and %i stand alone: they become whole arguments of their own.
    if (word.size() == 1 && !word[0].quoted && word[0].text.size() == 2) {
        const QString& text = word[0].text;
        // Without documents, %F and %U add no argument at all. Inside a longer word, such as
        // --files=%F, they reach the switch below and the word is refused.
        if (text == QLatin1String("%F")) {
            out += fields.documents;
            return true;
        }
        if (text == QLatin1String("%U")) {
            for (const QByteArray& document : fields.documents)
                out.append(urlOf(document));
            return true;
        }
        if (text == QLatin1String("%i")) {
            if (!fields.icon.isEmpty())
                out << QByteArrayLiteral("--icon") << QFile::encodeName(fields.icon);
            return true;
        }
    }
    QByteArray argument;
    QString text;                  // the line's own text since the last field code
    // The line's text needs encoding while documents are already bytes, so it is flushed before a
    // code adds its value. For --file=%f and /a/b, --file= is encoded first and /a/b then appended
    // unchanged.
    const auto flush = [&] {
        argument += QFile::encodeName(text);
        text.clear();
    };
    bool hadCode = false;
    const bool hadQuotes = std::any_of(word.cbegin(), word.cend(), [](const Piece& p) { return p.quoted; });
    for (const Piece& piece : word) {
        for (qsizetype i = 0; i < piece.text.size(); ++i) {
            const QChar c = piece.text[i];
            if (c != QLatin1Char('%')) {
                text.append(c);
                continue;
            }
            // A percent sign that ends its piece is refused, which also covers %"f", where the
            // quote splits the code.
            if (i + 1 == piece.text.size())
                return false;
            const char code = piece.text[++i].toLatin1();
            // Tested before the quote check, so a quoted 100%% is still allowed and gives 100%.
            if (code == '%') {
                text.append(QLatin1Char('%'));
                continue;
            }
            // In a word with quotes or escapes a field code could land in a shell's command
            // text ("sh -c 'view %f'"), where a file name could run as a command.
            if (hadQuotes)
                return false;
            hadCode = true;
            flush();
            switch (code) {
            case 'f': argument += fields.documents.value(0); break;
            case 'u': argument += fields.documents.isEmpty() ? QByteArray() : urlOf(fields.documents[0]); break;
            case 'c': argument += QFile::encodeName(fields.name); break;
            case 'k': argument += QFile::encodeName(fields.location); break;
            case 'd': case 'D': case 'n': case 'N': case 'v': case 'm': break;   // retired codes
            default: return false;
            }
        }
    }
    flush();
    // An argument left empty because its codes had nothing to give is dropped, such as %f without
    // a document; an explicit "" stays.
    if (!argument.isEmpty() || !hadCode || hadQuotes)
        out.append(argument);
    return true;
}

// Which field codes the line uses outside quotes: 1 one document per start, 2 all at once.
int documentCodes(const QList<Word>& words)
{
    int kind = 0;
    for (const Word& word : words) {
        for (const Piece& piece : word) {
            if (piece.quoted)
                continue;
            for (qsizetype i = 0; i + 1 < piece.text.size(); ++i) {
                if (piece.text[i] != QLatin1Char('%'))
                    continue;
                // Steps past the character after the percent sign, so %%F counts as a literal
                // percent and an F, not as the code %F.
                const QChar code = piece.text[++i];
                if (code == QLatin1Char('F') || code == QLatin1Char('U'))
                    kind = 2;
                else if ((code == QLatin1Char('f') || code == QLatin1Char('u')) && kind == 0)
                    kind = 1;
            }
        }
    }
    return kind;
}

// Locale names to try, best match first: de_DE.UTF-8@euro gives de_DE@euro, de_DE, de@euro and de.
// An unset locale, C and POSIX give none, which leaves lookups with the plain key.
QStringList localeNames()
{
    QString locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(variable);
        if (!locale.isEmpty())
            break;
    }
    // lang_COUNTRY.ENCODING@MODIFIER: the encoding never takes part in the match.
    const qsizetype at = locale.indexOf(QLatin1Char('@'));
    const QString modifier = at >= 0 ? locale.mid(at) : QString();
    locale = locale.left(at >= 0 ? at : locale.size());
    locale = locale.left(locale.indexOf(QLatin1Char('.')) >= 0 ? locale.indexOf(QLatin1Char('.')) : locale.size());
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    QStringList names;
    if (locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX"))
        return names;
    if (!modifier.isEmpty())
        names << locale + modifier;
    names << locale;
    if (!modifier.isEmpty())
        names << language + modifier;
    names << language;
    names.removeDuplicates();
    return names;
}

}

// Values go in raw and are unescaped only by value(), so a space written as \s at either end
// outlives the trimming here. Lines outside the main group or without a key are skipped, and the
// first of several equal keys wins.
DesktopEntry DesktopEntry::fromText(const QByteArray& text, const QString& location)
{
    DesktopEntry entry;
    entry.m_location = location;
    bool inGroup = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!entry.m_keys.contains(key))
            entry.m_keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return entry;
}

int DesktopEntry::read(const QString& path, DesktopEntry& out)
{
    return read(QFile::encodeName(path), out);
}

// Changes out only once the whole text has been read without error. An exception, such as one for
// lack of memory, becomes kIOError and does not reach the caller.
int DesktopEntry::read(const QByteArray& nativePath, DesktopEntry& out)
{
    try {
        int error = 0;
        const std::unique_ptr<BinaryStream> file = BinaryStream::open(nativePath, BinaryStream::Mode::Read, &error);
        if (!file)
            return error;
        if (file->Length() > kLargestEntry)
            return ResultCodes::kParamErr;
        const QByteArray text = file->Read(file->Length());
        if (file->LastError() != 0)
            return file->LastError();
        out = fromText(text, QFile::decodeName(nativePath));
        return 0;
    } catch (...) {
        return ResultCodes::kIOError;
    }
}

// A localised key that is present but empty still wins over the plain one. A key found nowhere
// gives an empty string, so callers cannot tell missing from empty.
QString DesktopEntry::value(const QString& key) const
{
    for (const QString& locale : localeNames()) {
        const auto found = m_keys.constFind(key + QLatin1Char('[') + locale + QLatin1Char(']'));
        if (found != m_keys.cend())
            return unescapeValue(*found);
    }
    return unescapeValue(m_keys.value(key));
}

// A missing Type or Exec reads as empty and rules the entry out, while a missing Hidden does not.
// Only the exact text true counts as hidden.
bool DesktopEntry::isApplication() const
{
    return value(QStringLiteral("Type")) == QLatin1String("Application")
           && !value(QStringLiteral("Exec")).isEmpty()
           && value(QStringLiteral("Hidden")) != QLatin1String("true");
}

// With documents /a and /b, an Exec of view %F gives the single start view /a /b, while view %f
// and plain view give two starts, view /a and view /b.
int DesktopEntry::launchArguments(const QList<QByteArray>& documents, QList<QList<QByteArray>>& out) const
{
    try {
        out.clear();
        QList<Word> words;
        if (!splitExec(value(QStringLiteral("Exec")), words))
            return kBadExec;
        const int codes = documentCodes(words);
        if (codes == 0 && !documents.isEmpty())
            words.append(Word{{QStringLiteral("%f"), false}});   // what desktops do without a code
        Fields fields{{}, value(QStringLiteral("Name")), value(QStringLiteral("Icon")), m_location};
        QList<QList<QByteArray>> starts;
        // No documents still make one start, with an empty list, so the program can be opened on
        // its own.
        if (codes == 2 || documents.size() <= 1)
            starts.append(documents);
        else
            for (const QByteArray& document : documents)
                starts.append(QList<QByteArray>{document});
        for (const QList<QByteArray>& start : starts) {
            fields.documents = start;
            QList<QByteArray> arguments;
            for (const Word& word : words) {
                if (!expandWord(word, fields, arguments))
                    return kBadExec;
            }
            // The first argument is the program to run, so a start without one is refused, for
            // example when Exec is just %f and there is no document.
            if (arguments.isEmpty() || arguments.first().isEmpty())
                return kBadExec;
            out.append(arguments);
        }
        return 0;
    } catch (...) {
        out.clear();
        return kBadExec;
    }
}
