#pragma once

#include "desktop/FakeLauncher.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

// The fake launcher, installed while it lives. A document whose file name stands in fails is
// refused with failResult, whether it opens by default or with an application; the others
// get openResult.
class InstalledLauncher : public FakeLauncher {
public:
    InstalledLauncher() { install(this); }
    int openDocument(const QString& path) override
    {
        const int result = FakeLauncher::openDocument(path);
        documents << path;
        return fails.contains(QFileInfo(path).fileName()) ? failResult : result;
    }
    int openWith(const QByteArray& application, const QByteArray& path) override
    {
        const int result = FakeLauncher::openWith(application, path);
        documents << QFile::decodeName(path);
        return fails.contains(QFileInfo(QFile::decodeName(path)).fileName()) ? failResult : result;
    }
    // The file names of what was opened, in order, by default or with an application.
    QStringList openedNames() const
    {
        QStringList names;
        for (const QString& path : documents)
            names << QFileInfo(path).fileName();
        return names;
    }
    void clear()
    {
        opened.clear();
        openedWith.clear();
        openedWithBytes.clear();
        documents.clear();
    }

    QStringList documents;   // opened and opened with an application, in order

    QStringList fails;
    int failResult = Launcher::kNoTool;
};
