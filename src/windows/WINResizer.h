#pragma once

#include "multimedia/Canvas.h"

// The hidden grow-box placeholder windows place as "resizer"; the main window keeps it in its
// bottom-right corner. It never shows and takes no part in resizing.
class WINResizer : public Canvas {
    Q_OBJECT
public:
    explicit WINResizer(QWidget* parent = nullptr);

protected:
    void open() override;
};
