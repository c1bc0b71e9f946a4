#pragma once

#include "support/TempHome.h"

#include <QLocale>
#include <QString>
#include <QStringList>

// A temporary home and application folder, an English locale, a console that collects its
// lines, and the debug switches off; everything is put back after the test.
class LoggingFixture : public TempHomeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString appFolder() const;
    QString appFile(const QString& name) const;
    void setDebugFolder(bool on);
    void setVersion(const QString& stage, const QString& prereleaseLevel);

    QStringList m_console;

private:
    QLocale m_savedLocale;
};
