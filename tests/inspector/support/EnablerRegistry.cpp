/*
 * Fills and empties the static XXEnabler tables for tests: XXEf holds the files, and XXECreators
 * pairs a creator with an index into XXEf.
 */
#include "inspector/support/EnablerRegistry.h"

#include "inspector/XXEnabler.h"
#include "support/Fixtures.h"

#include <QDir>

#include <gtest/gtest.h>

namespace EnablerRegistry {

void registerEnablers(const QString& folder, const std::vector<std::pair<QString, QString>>& enablers)
{
    XXEnabler::XXECreators = QList<QPair<QString, int>>();
    for (const auto& [name, creator] : enablers) {
        const QString path = QDir(folder).filePath(name);
        ASSERT_TRUE(Fixtures::writeFile(path, "#!/bin/sh\n"));
        XXEnabler::XXEf.append(FolderItem::fromPath(path));
        const int index = static_cast<int>(XXEnabler::XXEf.size()) - 1;
        bool known = false;
        for (auto& entry : *XXEnabler::XXECreators) {
            if (entry.first == creator) {
                // The last file for a creator wins: from an empty XXEf, creators A, B, A give A 2
                // and B 1.
                entry.second = index;
                known = true;
            }
        }
        if (!known)
            XXEnabler::XXECreators->append({creator, index});
    }
}

void clear()
{
    // Leaves no list at all, unlike the empty list registerEnablers starts from.
    XXEnabler::XXECreators.reset();
    XXEnabler::XXEf.clear();
    XXEnabler::XXEDisabledEnablers.clear();
}

}
