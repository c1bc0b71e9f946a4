#pragma once

#include "controls/HCMenu.h"

#include <QString>

#include <memory>

class QWidget;

// The contextual menu of an editable text: builds it, opens it and answers the command text.
class HCEditContext {
public:
    // type 0: editing commands; 1: the date entries first; 2: a "Save Text" entry as well.
    // Answers the chosen command, empty when nothing (or a dimmed entry) was chosen.
    QString HCEditfieldContext(int x, int y, QWidget* w, int selLength, int type);

    HCMenu* menu() const { return m_menu.get(); }
    void setMenu(std::unique_ptr<HCMenu> value) { m_menu = std::move(value); }

private:
    std::unique_ptr<HCMenu> m_menu;

};
