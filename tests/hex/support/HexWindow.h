#pragma once

#include "hex/HexEdit.h"
#include "hex/HexEditorScrollbar.h"
#include "hex/HexHelper.h"
#include "hex/Hexchecker.h"
#include "preview/PreviewWindowArrays.h"

#include <QWidget>

#include <array>

// A window holding a hex view with all its companions, as the program's windows place them.
struct HexWindow {
    HexWindow(int width = 600, int height = 300);
    QWidget window;
    HexHelper* panel = nullptr;
    std::array<HexHf*, 5> fields{};
    std::array<Hexhb*, 6> buttons{};
    Hexchecker* checker = nullptr;
    HexEdit* view = nullptr;
    HexEditorScrollbar* bar = nullptr;
};
