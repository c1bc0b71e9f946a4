#pragma once

#include "platform/FakeLauncher.h"

#include <QFileInfo>
#include <QStringList>

// The fake launcher, installed while it lives. A document whose file name stands in fails is
// refused with failResult; the others get openResult.
class InstalledLauncher : public FakeLauncher {
public:
    InstalledLauncher() { install(this); }
    int openDocument(const QString& path) override
    {
        const int result = FakeLauncher::openDocument(path);
        return fails.contains(QFileInfo(path).fileName()) ? failResult : result;
    }
    // The file names of what was opened, in order.
    QStringList openedNames() const
    {
        QStringList names;
        for (const QString& path : opened)
            names << QFileInfo(path).fileName();
        return names;
    }

    QStringList fails;
    int failResult = Launcher::kNoTool;
};
