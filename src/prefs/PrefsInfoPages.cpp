/*
 * Builds the toolbar and transparency page and the info list page, and defines the services their
 * buttons call. Plain settings become a control plus a table row, which PrefsBinder reads and
 * connects afterwards. The rest is wired here: the toolbar buttons ask first, then change the
 * symbols and tell the open window; the font buttons write their setting themselves under the
 * start guard; and the area order is edited in a list and handed over on Save.
 */
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsControlPlacing.h"
#include "prefs/PrefsPage.h"
#include "prefs/PrefsServices.h"

#include "commands/CButton.h"
#include "commands/TembrySymbols.h"
#include "controls/ButtonClassSmall.h"
#include "controls/Buttonclass.h"
#include "controls/CPopupMenu.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"
#include "controls/radiobuttonclass.h"
#include "foundation/MacErrors.h"
#include "infolist/InfoListSorter.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/lbp.h"
#include "inspector/list.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"

#include <QSlider>

int PrefsServices::confirm(const QString& message)
{
    return MacErrors::Mdialog2(true, message, QStringLiteral("OK"), QStringLiteral("Stop"), QString());
}

void PrefsServices::toolbarChanged()
{
    // Does nothing when no window exists or when its first button is not a CButton; the cast then
    // gives null.
    class list* window = existingList();
    if (auto first = window ? dynamic_cast<CButton*>(window->butt()[0]) : nullptr)
        first->newEventZuordnung();
}

void PrefsServices::saveAreaOrder(lbp& order) { InfoListSorter::saveOrder(order); }

namespace PrefsPages {

void page1(PrefsPageContext& context)
{
    QWidget* page = context.page;
    PrefsServices* services = context.services;
    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBox24"), 166, 12, 330, 130, QStringLiteral("Toolbar"));
    auto remove = PrefsControlPlacing::place<ButtonClassSmall>(page, QStringLiteral("symboleListDelete"), 180, 36, 200, 20,
                                          QStringLiteral("Remove all toolbar items"));
    auto standard = PrefsControlPlacing::place<ButtonClassSmall>(page, QStringLiteral("symboleListstandard"), 180, 62, 200, 20,
                                            QStringLiteral("Use default toolbar set"));
    auto help = PrefsControlPlacing::place<StaticText11p>(page, QStringLiteral("StaticText36"), 180, 88, 306, 48,
                                     QStringLiteral("To move a toolbar items, hold the apple key and drag it to its new location.")
                                         + QLatin1Char('\r')
                                         + QStringLiteral("To delete or add items to the toolbar, use the context menu."));
    // The text is joined with a carriage return, but QLabel breaks plain text at a line feed. This
    // has to happen before the label measures its height for wrapping.
    help->setText(help->text().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    PrefsControlPlacing::wrap(help);
    QObject::connect(remove, &QPushButton::clicked, remove, [services] {
        // 2 is the answer for the second button, Stop. Any other answer goes ahead.
        if (services->confirm(QStringLiteral("Do you really want to remove all symbols?")) == 2)
            return;
        // The symbols change first, so that the window's button is told only once the new set is
        // in place.
        TembrySymbols().SymbolsDeleteAll(1);
        services->toolbarChanged();
    });
    QObject::connect(standard, &QPushButton::clicked, standard, [services] {
        if (services->confirm(QStringLiteral("Do you want to use the standard symbols?")) == 2)
            return;
        TembrySymbols().SymbolsToStandard(1);
        services->toolbarChanged();
    });

    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBox22"), 166, 152, 330, 64, QStringLiteral("Transparency"));
    PrefsControlPlacing::place<StaticText11p>(page, QStringLiteral("StaticText17"), 180, 178, 140, 16, QStringLiteral("Window transparency"));
    auto slider = PrefsControlPlacing::place<QSlider>(page, PrefsBinder::controlName(Masse::Stored::ETranslist), 325, 176, 160, 20);
    slider->setOrientation(Qt::Horizontal);
    // The range has to be set before the table is read: a QSlider clamps each value to the range
    // it has at that moment. A stored 0 would show as 1, and a stored 95 as 80.
    slider->setRange(1, 80);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    slider->setTracking(true);
    context.table->push_back(PrefsBinder::row(Masse::Stored::ETranslist));
}

void page3(PrefsPageContext& context)
{
    QWidget* page = context.page;
    PrefsServices* services = context.services;
    bool* guard = context.startblocker;
    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBox1"), 166, 8, 156, 158, QStringLiteral("Info"));

    // Only 2 is the big font; every other value shows the small one.
    auto big = PrefsControlPlacing::place<radiobuttonclass>(page, QStringLiteral("infofont(0)"), 176, 28, 140, 18, QStringLiteral("Big font"));
    auto small = PrefsControlPlacing::place<radiobuttonclass>(page, QStringLiteral("infofont(1)"), 176, 48, 140, 18, QStringLiteral("Small font"));
    *guard = true;
    (Masse::EinfoFontsize == 2 ? big : small)->setChecked(true);
    *guard = false;
    // The row height first: the lists that follow the font read both.
    const auto chooseFont = [guard](int fontsize, int factor) {
        // Keeps the handler from writing while the controls are being set by code. The pointer is
        // captured, not the flag, so the state at the time of the click counts.
        if (*guard)
            return;
        // The height covers all rows of an entry: with EEinforowcount at 3, the big font gives 3 *
        // 14 = 42 and the small one 3 * 13 = 39.
        InfoListboxModul::EEinfoRowHeight2 = InfoListboxModul::EEinforowcount * factor;
        SettingsModel::shared().write(Masse::Stored::EinfoFontsize, fontsize);
    };
    // The two font buttons have no row in the table, so these connections are what stores the
    // choice.
    QObject::connect(big, &QRadioButton::clicked, big, [chooseFont] { chooseFont(2, 14); });
    QObject::connect(small, &QRadioButton::clicked, small, [chooseFont] { chooseFont(1, 13); });

    const struct {
        const SettingDecl& setting;
        const char* caption;
        int top;
    } boxes[] = {
        {Masse::Stored::Ehideanker, "Show Anchors", 72},
        {Masse::Stored::EInfoShowLInes, "Show Lines", 94},
        {Masse::Stored::Eusedarkercolorincol0, "Darker left", 116},
        {Masse::Stored::Einfoleft, "Align left", 138},
    };
    for (const auto& box : boxes) {
        PrefsControlPlacing::place<CheckBoxClass>(page, PrefsBinder::controlName(box.setting), 176, box.top, 140, 18,
                                                  QString::fromLatin1(box.caption));
        context.table->push_back(PrefsBinder::row(box.setting));
    }

    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBox29"), 166, 174, 156, 56, QStringLiteral("Measurement"));
    auto unit = PrefsControlPlacing::place<CPopupMenu>(page, PrefsBinder::controlName(Masse::Stored::Emeasurement), 176, 196,
                                                       130, 22);
    // The items must be there before the binder shows the setting, since a popup cannot select an
    // entry it does not have yet. Their order gives the index: Inch is 0, Metric is 1.
    unit->addItems({QStringLiteral("Inch"), QStringLiteral("Metric")});
    context.table->push_back(PrefsBinder::row(Masse::Stored::Emeasurement));

    // The area order is a working copy: only Save and Standard store it. Its box keeps the
    // other pages' margin from the window's right edge, which the layout's 170 pixels crossed.
    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBox23"), 330, 8, 166, 232, QStringLiteral("Customize Area Order"));
    auto order = PrefsControlPlacing::place<lbp>(page, QStringLiteral("glbp"), 338, 28, 96, 204);
    auto up = PrefsControlPlacing::place<Buttonclass>(page, QStringLiteral("upbutt"), 440, 28, 52, 20, QStringLiteral("Up"));
    auto down = PrefsControlPlacing::place<Buttonclass>(page, QStringLiteral("downbutt"), 440, 52, 52, 20, QStringLiteral("Down"));
    auto back = PrefsControlPlacing::place<Buttonclass>(page, QStringLiteral("cancel"), 440, 88, 52, 20, QStringLiteral("Back"));
    auto standard = PrefsControlPlacing::place<Buttonclass>(page, QStringLiteral("standard"), 440, 112, 52, 20, QStringLiteral("Standard"));
    auto save = PrefsControlPlacing::place<Buttonclass>(page, QStringLiteral("save"), 440, 148, 52, 20, QStringLiteral("Save"));
    // Fills the list now; Back runs the same call again.
    order->Mopen();
    // Up and Down need a selected row to move. ListIndex is negative when there is none, and both
    // buttons are then disabled.
    const auto follow = [order, up, down] {
        const bool selected = order->ListIndex() >= 0;
        up->setEnabled(selected);
        down->setEnabled(selected);
    };
    QObject::connect(&order->model(), &ListboxModel::selectionChanged, up, follow);
    // Watched as well as the selection, so that the buttons are checked again after the list is
    // refilled or its rows move.
    QObject::connect(&order->model(), &ListboxModel::rowsChanged, up, follow);
    // The first fill ran before the connections were made, so the buttons get their starting state
    // from this call.
    follow();
    QObject::connect(up, &QPushButton::clicked, order, &lbp::up);
    QObject::connect(down, &QPushButton::clicked, order, &lbp::down);
    QObject::connect(back, &QPushButton::clicked, order, &lbp::Mopen);
    // The standard order is put in place first and the list filled again after it; the other way
    // round, the list would go on showing the old order.
    QObject::connect(standard, &QPushButton::clicked, order, [order] {
        InfoListboxModul::MinfosortTostandard();
        order->Mopen();
    });
    // Hands over the list control itself, so what gets saved is the order it holds at the click,
    // including moves made with Up and Down.
    QObject::connect(save, &QPushButton::clicked, order, [order, services] { services->saveAreaOrder(*order); });
}

}
