#pragma once

#include "controls/TembryButton.h"
#include "platform/FolderItem.h"

#include <QList>
#include <QString>

#include <array>

// A Finder attribute toggle of the main window, chosen by its index: 0 locked, 1 stationery
// pad, 2 custom icon, 3 invisible, 4 extension hidden. A click sends the attribute's command
// with the new value as one batch job over the shown items.
class Attributecheckbox2 : public TembryButton {
    Q_OBJECT
public:
    static constexpr int kButtons = 5;
    static constexpr int kLocked = 0;
    static constexpr int kStationery = 1;
    static constexpr int kCustomIcon = 2;
    static constexpr int kInvisible = 3;
    static constexpr int kExtension = 4;

    explicit Attributecheckbox2(int index, QWidget* parent = nullptr);
    ~Attributecheckbox2() override;

    const int index;

    // The batch command of this button; empty for an index without one.
    QString command() const;

    // What the buttons show for the shown item or group: per button 1 on, 0 off, -1 mixed,
    // and whether it may be clicked. suffix: the single item's extension with its dot.
    struct States {
        std::array<int, kButtons> values{};
        std::array<bool, kButtons> enabled{true, true, true, true, true};
    };
    static States statesFor(const FolderItem& item, const QList<FolderItem>& items, const QString& suffix,
                            bool group);

signals:
    void action();
    void opened();

protected:
    void open() override;

private:
    void send(bool flag);
};
