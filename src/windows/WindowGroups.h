#pragma once

#include "formats/ResultCodes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

// Window groups as data: each window belongs to one group and a group decides its layer.
// Three groups always exist (ordinary windows, floating above the program's own windows,
// floating above every application); more are created with a numeric level, where a higher
// level stands above a lower one and all of them above the floating layers.
class WindowGroups : public QObject {
    Q_OBJECT
public:
    enum class Layer { Document, AboveOwnWindows, AboveAllWindows, Leveled };

    static constexpr int kDocumentGroup = 1;
    static constexpr int kFloatingGroup = 2;
    static constexpr int kGlobalFloatingGroup = 3;
    static constexpr int kUnknownGroup = ResultCodes::kParamErr;   // never made

    explicit WindowGroups(QObject* parent = nullptr);

    int createGroup(int attributes);               // the new group's reference
    bool isGroup(int group) const;
    int groupAttributes(int group) const;          // 0 for an unknown group
    int setGroupLevel(int group, int level);       // result code
    int groupLevel(int group) const;
    Layer groupLayer(int group) const;

    int groupOf(const QObject* window) const;      // ordinary windows start in kDocumentGroup
    int setGroup(QObject* window, int group);      // result code
    QList<QObject*> windowsIn(int group) const;

signals:
    void windowGroupChanged(QObject* window);
    void groupLevelChanged(int group);

private:
    struct Group {
        int attributes = 0;
        int level = 0;
        Layer layer = Layer::Leveled;
    };
    QHash<int, Group> m_groups;
    QHash<const QObject*, int> m_windowGroup;
    int m_nextGroup = 100;
};
