/*
 * Passes addresses to QDesktopServices and returns its answer; the fake lists its recorded
 * addresses as text, in opening order.
 */
#include "desktop/WebBrowser.h"

#include <QDesktopServices>

bool WebBrowser::open(const QUrl& address)
{
    return QDesktopServices::openUrl(address);
}

WebBrowser& WebBrowser::standard()
{
    static WebBrowser desktop;
    return desktop;
}

QStringList FakeWebBrowser::openedTexts() const
{
    QStringList texts;
    for (const QUrl& address : opened)
        texts << address.toString();
    return texts;
}
