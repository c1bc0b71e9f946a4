/*
 * Supplies the label swatch of the main window and routes the info list's label menu through
 * HCLabelMenu too, for as long as the LabelControls object lives.
 */
#include "commands/LabelControls.h"

#include "commands/HCLabelMenu.h"
#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "infolist/LabelCanvas.h"
#include "infolist/PopupListbox.h"
#include "inspector/ItemRowViews.h"
#include "inspector/TopAreaControls.h"

#include <exception>

namespace {

class MainWindowLabelCanvas : public LabelCanvas, public LabelSwatch, public LabelChooser {
public:
    using LabelCanvas::LabelCanvas;

    void setflabel(const FolderItem& item, bool clear) override { LabelCanvas::setflabel(item, clear); }

    // Answers the UserInt of the entry picked. A dismissed menu, a selection outside the item list
    // and an exception each give -1, so the caller has one value to test for no choice.
    int chooseLabel(int key, const QPoint& screen) override
    {
        try {
            const std::unique_ptr<HCMenu> menu = HCLabelMenu().labelmenu(key);
            HCMenu* chosen = menu->Open(screen.x(), screen.y());
            if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= static_cast<int>(chosen->Items().size()))
                return -1;
            return chosen->Items()[std::size_t(chosen->SelectedItem())]->UserInt();
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("LabelCanvas.chooseLabel"));
            return -1;
        }
    }
};

}

// The present holder is read in the initializer, before install(this): the other way round
// m_previous would point at this object and make() would call itself without end.
LabelControls::LabelControls()
    : m_previous(isInstalled() ? &current() : nullptr)
{
    install(this);
    PopupListbox::labelMenu = [](const QPoint& screen, const FolderItem& item) {
        return HCLabelMenu().ShowLabelMenu(screen.x(), screen.y(), item);
    };
}

LabelControls::~LabelControls()
{
    PopupListbox::labelMenu = nullptr;
    // Put the one before back, as the base would leave none.
    if (&current() == this)
        install(m_previous);
}

QWidget* LabelControls::make(const QString& className, int index, QWidget* parent)
{
    if (className == QLatin1String("LabelCanvas"))
        return new MainWindowLabelCanvas(parent);
    return m_previous ? m_previous->make(className, index, parent) : nullptr;
}
