/*
 * Keeps one process-wide slot for an opener and falls back to the desktop's while it is empty. The
 * recording opener fills the slot when constructed, and the base destructor empties it.
 */
#include "platform/WebAddressOpener.h"

#include <QDesktopServices>

namespace {

class DesktopWebAddressOpener : public WebAddressOpener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

WebAddressOpener* g_installed = nullptr;

}

WebAddressOpener::~WebAddressOpener()
{
    // An opener replaced meanwhile must not clear its successor.
    if (g_installed == this)
        g_installed = nullptr;
}

WebAddressOpener& WebAddressOpener::current()
{
    if (g_installed)
        return *g_installed;
    static DesktopWebAddressOpener real;
    return real;
}

void WebAddressOpener::install(WebAddressOpener* opener)
{
    g_installed = opener;
}

RecordingWebAddressOpener::RecordingWebAddressOpener()
{
    install(this);
}

RecordingWebAddressOpener::~RecordingWebAddressOpener() = default;

bool RecordingWebAddressOpener::open(const QUrl& url)
{
    opened << url.toString();
    return answer;
}
