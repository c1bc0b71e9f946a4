#pragma once

#include "desktop/FileManager.h"

#include <QList>
#include <QString>

// Records each request as a method name and its paths.
class FakeFileManager : public FileManager {
public:
    struct Call {
        QString method;
        QStringList paths;
    };

    int showItems(const QStringList& paths) override;
    int showItemProperties(const QStringList& paths) override;
    int showFolders(const QStringList& paths) override;

    QList<Call> calls;
    int result = 0;
};
