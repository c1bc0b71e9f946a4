#pragma once

#include <QStringList>
#include <QUrl>

// Opens a web address in the user's default browser or mail program. Tests install a fake
// that records the addresses.
class WebAddressOpener {
public:
    virtual ~WebAddressOpener();
    virtual bool open(const QUrl& url) = 0;

    static WebAddressOpener& current();
    static void install(WebAddressOpener* opener);   // nullptr: the real one
};

class RecordingWebAddressOpener : public WebAddressOpener {
public:
    RecordingWebAddressOpener();
    ~RecordingWebAddressOpener() override;
    bool open(const QUrl& url) override;
    QStringList opened;
    bool answer = true;
};
