#pragma once

#include "controls/TembryCheckbox.h"

#include <QPointer>

class HexEdit;

// The side panel's byte-order box "LittleE": the view reads its multi-byte values by it.
class Hexchecker : public TembryCheckbox {
    Q_OBJECT
public:
    explicit Hexchecker(QWidget* parent = nullptr);
    ~Hexchecker() override;
    QPointer<HexEdit> myhexeditor;
};
