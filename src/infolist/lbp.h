#pragma once

#include "controls/Listbox.h"

#include <QStringList>

// The info list's areas in their order, as the area-order window and the preferences show them:
// a row per present area with its sort base (column 1) and area index (column 2). Up and Down
// only exchange bases, so the bases stay the values they started as; renew writes them back.
class lbp : public Listbox {
    Q_OBJECT
public:
    explicit lbp(QWidget* parent = nullptr);
    ~lbp() override;

    bool changed() const { return m_changed; }

    void up();
    void down();
    void renew();
    void Mopen();
    void i() {}

    // Ascending base whatever the column; equal bases keep their order.
    static int CompareRows(const QStringList& row1, const QStringList& row2, int column);

signals:
    void open();

private:
    void exchangeBases(int row1, int row2);
    void sortByBase();

    bool m_changed = false;
};
