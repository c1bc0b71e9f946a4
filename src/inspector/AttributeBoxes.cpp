/*
 * Sets up two menu buttons and keeps a row of attribute boxes in step with the shown item or
 * group. States are worked out from freshly read items, or taken ready-made from a group's facts,
 * and both routes end in showCheckboxStates, which writes them to the boxes. Masse::ezu1XX, the
 * top area's fold state, decides whether the custom icon and invisible boxes can be seen, so it
 * must be current before states are shown. Exceptions while states are read or shown go to Exc::MR
 * and do not reach the caller.
 */
#include "foundation/Exc.h"
#include "inspector/Attributecheckbox2.h"
#include "inspector/ItemDocument.h"
#include "inspector/ItemSet.h"
#include "inspector/XXWinmenu.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"

#include <exception>

namespace {

constexpr int kMenuButtonType = 50;

// The picture comes as a function, not a value, so that it is made inside the try: if that throws,
// the button still has its id, type and composite setting and only lacks the icon.
void openMenuButton(QWidget* control, int id, PictureRef (*symbol)())
{
    auto* button = qobject_cast<XXWinmenu*>(control);
    if (!button)
        return;
    button->setId(id);
    button->setButtonType(kMenuButtonType);
    button->setComposite(true);
    try {
        button->setMaskIcon(symbol());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.cb6_Open"));
    }
}

}

void list::connectItemRow()
{
    for (QWidget* box : m_cb) {
        // State changes draw at once.
        if (auto* attribute = qobject_cast<Attributecheckbox2*>(box))
            attribute->setDontrefresh(true);
    }
    if (auto* button = qobject_cast<XXWinmenu*>(m_cb6))
        button->events.open = [this] { cb6_Open(); };
    if (auto* button = qobject_cast<XXWinmenu*>(m_cb7))
        button->events.open = [this] { cb7_Open(); };
    connectTopArea();
}

void list::cb6_Open()
{
    openMenuButton(m_cb6, 1, &Xfenster);
}

void list::cb7_Open()
{
    openMenuButton(m_cb7, 0, &Xwelt);
}

// Only one source is read: items when group is true, item otherwise, so callers pass an empty
// value for the other. If working out the states throws, the boxes keep what they showed.
void list::setCheckboxesvalues(const FolderItem& item, const QList<FolderItem>& items, bool group)
{
    try {
        showCheckboxStates(group ? AttributeStates::ofGroup(items) : AttributeStates::ofItem(item));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.setCheckboxesvalues"));
    }
}

void list::showCheckboxStates(const AttributeStates& states)
{
    try {
        // An entry stays null where the control is missing or of another class, and each loop
        // below skips it.
        std::array<Attributecheckbox2*, Attributecheckbox2::kButtons> boxes{};
        for (int i = 0; i < Attributecheckbox2::kButtons; ++i)
            boxes[i] = qobject_cast<Attributecheckbox2*>(m_cb[i]);
        // Visibility first: setValue and enable act only on shown boxes.
        for (int i : {Attributecheckbox2::kCustomIcon, Attributecheckbox2::kInvisible}) {
            if (boxes[i])
                boxes[i]->setvisible(Masse::ezu1XX == 1);
        }
        for (int i = 0; i < Attributecheckbox2::kButtons; ++i) {
            if (boxes[i])
                boxes[i]->setValue(states.values[i]);
        }
        for (int i = 0; i < Attributecheckbox2::kButtons; ++i) {
            if (boxes[i])
                boxes[i]->enable(states.enabled[i]);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.showCheckboxStates"));
    }
}

void list::setCheckboxesFromDisplay()
{
    try {
        XZelmoArray* set = m_myXZelmoArr;
        if (!set)
            return;
        const ItemSet& model = set->model();
        if (set->Realgroupinfo()) {
            // A group read off the window thread brings its boxes' states along.
            if (const auto& facts = model.document().groupFacts())
                showCheckboxStates(facts->attributes);
            else
                setCheckboxesvalues(FolderItem(), model.document().read(model.items()), true);
            return;
        }
        setCheckboxesvalues(model.document().read(model.shownItem()), {}, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.setCheckboxesFromDisplay"));
    }
}

void list::setTopAreaUnfolded(bool unfolded)
{
    // Stored before anything else because showCheckboxStates reads it back: unfolding with the old
    // 0 would hide the two boxes again.
    Masse::ezu1XX = unfolded ? 1 : 0;
    if (!unfolded) {
        for (int i : {Attributecheckbox2::kCustomIcon, Attributecheckbox2::kInvisible}) {
            if (auto* box = qobject_cast<Attributecheckbox2*>(m_cb[i]))
                box->setvisible(false);
        }
        return;
    }
    // The boxes kept the values of the display before they were hidden; they take the
    // shown item's values again as they come back.
    setCheckboxesFromDisplay();
}
