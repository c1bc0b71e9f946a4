#pragma once

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include "foundation/vantryFolders.h"
#include "foundation/ApplicationFolder.h"

#include <QDir>

// A home of its own with the support folder made, and the stored sets file in it.
class PermSetsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        QDir().mkpath(workPath(QStringLiteral("Application")));
        ApplicationFolder::setPathForTesting(workPath(QStringLiteral("Application")));
        vantryFolders().copyLibsToVantrySupp();
    }
    void TearDown() override
    {
        ApplicationFolder::setPathForTesting(QString());
        TempHomeTest::TearDown();
    }
    QString setsPath() const
    {
        return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Menus/PermissionSets");
    }
};
