#pragma once

#include <QUrl>

#include <functional>

// Opens a web address with the user's default application for it.
namespace WebBrowser {

bool open(const QUrl& address);

// Replaces the backend; an empty function restores the desktop's own.
void setBackendForTesting(std::function<bool(const QUrl&)> backend);

}
