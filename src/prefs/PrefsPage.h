#pragma once

#include "settings/SettingDecl.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QWidget;
class PrefsServices;

// How a control's value is kept in its setting.
using PrefsEncoding = SettingEncoding;

// The setting a control writes: a module property, by address.
using PrefsTarget = std::variant<int*, bool*, QString*>;

// One row of the binding table: control, setting, encoding, side effect. The window reads each
// row's setting into its control under the open guard, and writes it back when the user changes
// the control, then runs the side effect. A declared setting's row comes from its declaration
// (PrefsBinder::row); views that show it follow the write themselves, so its side effect is only
// for what is not a view (hot keys, login item, alerts).
struct PrefsBinding {
    QString control;                      // the control's object name on its page
    QString setting;                      // the setting's name, "Masse.ETranslist"
    PrefsTarget target;
    PrefsEncoding encoding = PrefsEncoding::Checked;
    QList<QVariant> rowValues;            // RowValue: the value of each row, in row order
    // Number and Text: answers whether an entered value may be stored; a refused value keeps the
    // previous one. Empty accepts everything.
    std::function<bool(const QVariant&)> accept;
    std::function<void()> sideEffect;     // after a write by the user; may be empty
    // A declared setting is written through the settings model, which tells those who show it.
    std::optional<SettingDecl> declaration = std::nullopt;
};

// What a page builder gets from the window.
struct PrefsPageContext {
    QWidget* page = nullptr;              // the panel's page, in the page's own coordinates
    bool* startblocker = nullptr;         // the window's open guard
    PrefsServices* services = nullptr;    // the services the side effects go through
    std::vector<PrefsBinding>* table = nullptr;  // the page adds its rows here
    std::function<void(int)> docktype;    // the window's Mdocktype
};

// The page builders, one for each of the 18 pages. Each makes its page's controls (object names
// as the page's layout names them, placed at their layout position minus the panel's origin
// 153, -3), adds their rows to the table and wires the controls whose behaviour is more than
// a setting.
namespace PrefsPages {
void page0(PrefsPageContext& context);   // Zooming
void page1(PrefsPageContext& context);   // Main Window
void page2(PrefsPageContext& context);   // activator
void page3(PrefsPageContext& context);   // Information
void page4(PrefsPageContext& context);   // JPEG
void page5(PrefsPageContext& context);   // interaction with other applications
void page6(PrefsPageContext& context);   // Dialogs
void page7(PrefsPageContext& context);   // Storage 1
void page8(PrefsPageContext& context);   // Text
void page9(PrefsPageContext& context);   // Startup
void page10(PrefsPageContext& context);  // Enabler
void page11(PrefsPageContext& context);  // Storage 2
void page12(PrefsPageContext& context);  // Raw Text
void page13(PrefsPageContext& context);  // Ascii
void page14(PrefsPageContext& context);  // Hex
void page15(PrefsPageContext& context);  // Get Selection
void page16(PrefsPageContext& context);  // IPTC
void page17(PrefsPageContext& context);  // Quick Preview

// The raw-text type list `Types.ErawTypes` as the table of page 12 holds it now; the window
// stores it when it closes.
QString rawTypesFromTable(QWidget* page12);
}
