#include "foundation/TembryStringTools.h"

#include "foundation/TembryStringClass.h"
#include "desktop/AlertPresenter.h"
#include "desktop/WebBrowser.h"

#include <QLocale>
#include <QUrl>

namespace TembryStringTools {

namespace {

constexpr int kAddressScanLimit = 150;

bool endsAddress(const QString& text, qsizetype pos)
{
    return pos < 0 || pos >= text.size() || text.at(pos) == QLatin1Char(' ') || text.at(pos).unicode() < 14;
}

// The stop of a scan from pos in steps of step, or -2 when none lies within the limit.
qsizetype addressStop(const QString& text, qsizetype pos, int step)
{
    for (int examined = 0; examined < kAddressScanLimit; ++examined, pos += step) {
        if (endsAddress(text, pos))
            return pos;
    }
    return -2;
}

// Text from a document is outside input: only addresses a browser or mail program should
// get are handed on; a bare "www." address is a web address. Anything else is refused aloud,
// so a click that opens nothing never looks like a browser that did not start.
void openAddress(const QString& address)
{
    if (address.isEmpty())
        return;
    QString candidate = address;
    if (candidate.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        candidate.prepend(QStringLiteral("http://"));
    const QUrl url(candidate, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool accepted = url.isValid()
        && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https") || scheme == QStringLiteral("ftp")
            || scheme == QStringLiteral("mailto"));
    if (!accepted) {
        AlertPresenter::current().inform(
            QStringLiteral("\"%1\" is not a web, FTP or mail address, so it is not opened.").arg(address));
        return;
    }
    if (!WebBrowser::current().open(url))
        AlertPresenter::current().inform(QStringLiteral("No application could open \"%1\".").arg(url.toString()));
}

QString numberText(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

}

int TembryInstr(int start, const QString& text, const QString& find, bool exactCase)
{
    return TembryStringClass().TembryInstr(start, text, find, exactCase);
}

void SshowURL(const QString& text, int start, int length)
{
    if (start < 0 || start > text.size())
        return;
    if (length >= 1) {
        QString selected = text.mid(start, length);
        selected.remove(QLatin1Char(' '));
        openAddress(selected);
        return;
    }
    const qsizetype before = addressStop(text, start - 1, -1);
    const qsizetype after = addressStop(text, start, 1);
    if (before == -2 || after == -2)
        return;
    openAddress(text.mid(before + 1, after - before - 1));
}

QString ChangeReturnMacDos(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(text.at(i));
        // A CR already followed by its LF is a Dos line end: it is not doubled.
        if (text.at(i) == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n')))
            result.append(QLatin1Char('\n'));
    }
    return result;
}

QString ChangeReturnDosMac(const QString& text)
{
    QString result = text;
    return result.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
}

QString ChangeReturnUnixMac(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

QString ChangeReturnMacUnix(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

QString MenuRepair(const QString& text)
{
    return text.startsWith(QLatin1Char('-')) ? QLatin1Char(' ') + text : text;
}

QString Goodsizes(double bytes)
{
    constexpr double kKilo = 1024.0;
    constexpr double kMega = 1048576.0;
    constexpr double kGiga = 1073741824.0;
    if (bytes <= kKilo)
        return numberText(bytes, 0) + QStringLiteral(" Bytes");
    if (bytes <= kMega)
        return numberText(bytes / kKilo, 2) + QStringLiteral(" KB");
    if (bytes <= kGiga)
        return numberText(bytes / kMega, 2) + QStringLiteral(" MB");
    return numberText(bytes / kGiga, 2) + QStringLiteral(" GB");
}

QString GetSuffixFromString(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

}
