#pragma once

#include "controls/TembryButton.h"
#include "infolist/AttributeStates.h"

#include <QString>

// A Finder attribute toggle of the main window, chosen by its index: 0 locked, 1 stationery
// pad, 2 custom icon, 3 invisible, 4 extension hidden. A click sends the attribute's command
// with the new value as one batch job over the shown items.
class Attributecheckbox2 : public TembryButton {
    Q_OBJECT
public:
    static constexpr int kButtons = AttributeStates::kBoxes;
    static constexpr int kLocked = AttributeStates::kLocked;
    static constexpr int kStationery = AttributeStates::kStationery;
    static constexpr int kCustomIcon = AttributeStates::kCustomIcon;
    static constexpr int kInvisible = AttributeStates::kInvisible;
    static constexpr int kExtension = AttributeStates::kExtension;

    explicit Attributecheckbox2(int index, QWidget* parent = nullptr);
    ~Attributecheckbox2() override;

    int index() const { return m_index; }

    // The batch command of this button; empty for an index without one.
    QString command() const;

signals:
    void action();
    void opened();

protected:
    void open() override;

private:
    void send(bool flag);

    const int m_index;
};
