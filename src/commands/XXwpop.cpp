/*
 * Turns a press into a choice from the main header menu. MouseDown raises the press event and
 * calls Showmainmenu, which builds a new headermenus for each press and emits the result while
 * that builder still lives.
 */
#include "commands/XXwpop.h"

#include "commands/headermenus.h"
#include "foundation/Exc.h"

#include <QMetaMethod>

#include <exception>

XXwpop::XXwpop(QWidget* parent)
    : XXWurst(parent)
{
}

XXwpop::~XXwpop() = default;

void XXwpop::Showmainmenu()
{
    try {
        if (!isSignalConnected(QMetaMethod::fromSignal(&XXWurst::menuresult)))
            return;
        headermenus menus;
        // With left() 300 and width() 20 the menu opens 320 to the right of windowLeft().
        HCMenu* chosen = menus.showmainmenu(windowLeft() + left() + width(), windowTop() + top());
        // The listener reads the choice before the menus go with the builder.
        emit menuresult(chosen);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXwpop.Showmainmenu"));
    }
}

bool XXwpop::MouseDown(int X, int Y)
{
    try {
        if (events.mousedown)
            events.mousedown(X, Y);
        Showmainmenu();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXwpop.MouseDown"));
    }
    return false;
}
