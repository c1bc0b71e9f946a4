#pragma once

#include "desktop/Launcher.h"

// The real launcher: `gio open` (or xdg-open) and `lp`, each run with an argument list.
class SystemLauncher : public Launcher {
public:
    // How long openDocument waits for the opener's answer before taking a running opener as
    // the application itself.
    static constexpr int kOpenerWaitMs = 5000;
    explicit SystemLauncher(int openerWaitMs = kOpenerWaitMs) : m_openerWaitMs(openerWaitMs) {}

    int openDocument(const QString& path) override;
    int openWith(const QByteArray& application, const QByteArray& path) override;
    int printDocument(const QString& path, int timeoutMs, QString& message) override;

private:
    int m_openerWaitMs;
};
