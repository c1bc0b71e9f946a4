#pragma once

#include "desktop/FrontApplication.h"

// The front application for offscreen tests; installs itself while it lives.
class FakeFrontApplication : public FrontApplication {
    Q_OBJECT
public:
    FakeFrontApplication() { install(this); }

    QString creatorCode() const override { return m_code; }
    qint64 processId() const override { return m_pid; }
    QString applicationName() const override { return m_name; }

    // Brings an application to the front; emits switched() when it was not there already.
    void bringToFront(const QString& creatorCode, qint64 pid = 1, const QString& name = QString());
    void launch() { emit launched(); }

private:
    QString m_code = kUnknown;
    qint64 m_pid = 0;
    QString m_name;
};
