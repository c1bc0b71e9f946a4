#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Points HOME and the XDG folders at fresh temporary folders, so no test reads or writes the
// real home folder. TestMain installs one for the whole process; TempHomeTest gives each test
// its own.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    bool isValid() const;
    QString root() const;            // holds every folder below
    QString home() const;            // HOME
    QString configHome() const;      // XDG_CONFIG_HOME
    QString dataHome() const;        // XDG_DATA_HOME
    QString cacheHome() const;       // XDG_CACHE_HOME
    QString runtimeDir() const;      // XDG_RUNTIME_DIR, mode 0700
    QString work() const;            // a scratch folder for fixture files

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[5];
    bool m_hadValue[5] = {};
};

class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path below the scratch folder.
    QString workPath(const QString& relative) const;

    std::unique_ptr<TempHome> m_home;
};
