/*
 * Opens addresses through a replaceable backend, or through the desktop while that is empty.
 */
#include "platform/WebBrowser.h"

#include <QDesktopServices>

namespace WebBrowser {

namespace {

std::function<bool(const QUrl&)>& fake()
{
    static std::function<bool(const QUrl&)> backend;
    return backend;
}

}

bool open(const QUrl& address)
{
    // An empty std::function tests false; calling it would throw.
    if (fake())
        return fake()(address);
    return QDesktopServices::openUrl(address);
}

void setBackendForTesting(std::function<bool(const QUrl&)> backend)
{
    fake() = std::move(backend);
}

}
