#pragma once

#include "platform/Installable.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// Opens web addresses with the user's default application for them.
class WebBrowser : public Installable<WebBrowser> {
public:
    virtual ~WebBrowser() = default;
    // False when no application took the address.
    virtual bool open(const QUrl& address);

    static WebBrowser& standard();
};

// Records the addresses instead of opening them and answers opens; installs itself while it
// lives.
class FakeWebBrowser : public WebBrowser {
public:
    FakeWebBrowser() { install(this); }
    bool open(const QUrl& address) override
    {
        opened << address;
        return opens;
    }
    QStringList openedTexts() const;

    QList<QUrl> opened;
    bool opens = true;
};
