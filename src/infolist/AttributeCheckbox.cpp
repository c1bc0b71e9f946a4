/*
 * Ties a drawn check box to the info list of its window. The constructor routes the control's
 * Action event to action, which passes the box's index and current value to a PopupListbox found
 * among the window's children; the list does the actual change.
 */
#include "infolist/AttributeCheckbox.h"

#include "infolist/PopupListbox.h"

#include "controls/ControlHost.h"
#include "foundation/Exc.h"

namespace {

constexpr const char* kAttributeTips[] = {"Locked", "Stationery Pad", "Custom Icon", "Invisible", "Hide extension"};

}

AttributeCheckbox::AttributeCheckbox(int index, QWidget* parent)
    : TembryCheckbox(parent)
    , m_index(index)
{
    events.Action = [this] { action(); };
}

AttributeCheckbox::~AttributeCheckbox() = default;

void AttributeCheckbox::open()
{
    TembryCheckbox::open();
    // An index outside the table gets no help text.
    if (m_index >= 0 && m_index < static_cast<int>(std::size(kAttributeTips)))
        setBalloonhelp(QString::fromLatin1(kAttributeTips[m_index]));
}

void AttributeCheckbox::action()
{
    if (m_blocked)
        return;
    try {
        ControlHost::current().hideToolTip();
        QWidget* w = window();
        const QList<PopupListbox*> lists = w ? w->findChildren<PopupListbox*>() : QList<PopupListbox*>();
        // With several lists in the window the last one found is used; with none the click changes
        // no item.
        if (!lists.isEmpty())
            lists.last()->setattributeFromCheckbox(m_index, value());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("AttributeCheckbox.Action"));
    }
}
