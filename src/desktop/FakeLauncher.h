#pragma once

#include "desktop/Launcher.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// Records what would have been opened or printed; a test sets the answers.
class FakeLauncher : public Launcher {
public:
    int openDocument(const QString& path) override;
    int openWith(const QByteArray& application, const QByteArray& path) override;
    int printDocument(const QString& path, int timeoutMs, QString& message) override;

    QStringList opened;
    QStringList openedWith;    // application, then document
    QList<QByteArray> openedWithBytes;   // the same as they were handed over
    QStringList printed;
    int openResult = 0;
    int printResult = 0;
    QString printMessage;
};
