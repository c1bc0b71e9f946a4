#pragma once

#include "platform/Launcher.h"

// The real launcher: `gio open` (or xdg-open) and `lp`, each run with an argument list.
class SystemLauncher : public Launcher {
public:
    int openDocument(const QString& path) override;
    int openWith(const QString& application, const QString& path) override;
    int printDocument(const QString& path, int timeoutMs, QString& message) override;
};
