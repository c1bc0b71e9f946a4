#pragma once

#include "icons/TembryIconDropper.h"
#include "inspector/TopAreaControls.h"

// The main window's icon-palette button: a chosen stored icon becomes the custom icon of the
// selected items, "Delete" removes theirs, a size is kept for the next opening.
class icondropperintern : public TembryIconDropper, public TopAreaControl {
    Q_OBJECT
public:
    static inline const QString kInvalidIcon = QStringLiteral("The icon reference is not valid.");

    explicit icondropperintern(QWidget* parent = nullptr);

    void doit();

protected:
    void Edoit() override { doit(); }
    void open() override;
};
