/*
 * Checks when a drag of a field's text may start and what it carries. Fakes supply the held keys
 * and the application in front, and each row then asks for the drag data. A started drag hands
 * over the selection, or the whole text without one, and puts the same string into gtext. A
 * refused one gives no data and empties gtext, except that a hidden field, where a shown one is
 * needed, leaves gtext as it was.
 */
#include "controls/StripDrag.h"

#include "controls/TexteditClass.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/FakeKeyTracker.h"

#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

TEST(StripDrag, CarriesTheFieldsTextOnlyWithControlShiftAndTheTextToolInFront)
{
    FakeKeyTracker keys;
    FakeFrontApplication front;
    QWidget window;
    TexteditClass field(TexteditClass::Lines::Multi, &window);
    field.SetText(QStringLiteral("whole text"));
    TexteditClass hidden(TexteditClass::Lines::Single, &window);
    hidden.SetText(QStringLiteral("hidden"));
    // Only this field is hidden by a call of its own. The window is never shown, so isVisible()
    // would be false for both.
    hidden.hide();
    // The Mac's Control key is Meta here.
    const Qt::KeyboardModifiers both = Qt::MetaModifier | Qt::ShiftModifier;
    const QString textTool = QStringLiteral("XPR3");

    const struct {
        const char* name;
        Qt::KeyboardModifiers held;
        QString frontCreator;
        const TexteditClass* field;
        bool needsShownField;
        int selectionLength;
        bool starts;
        QString gtext;
    } cases[] = {
        {"no keys held", Qt::NoModifier, textTool, &field, true, 0, false, ""},
        {"Shift alone", Qt::ShiftModifier, textTool, &field, true, 0, false, ""},
        {"Command and Shift", Qt::ControlModifier | Qt::ShiftModifier, textTool, &field, true, 0, false, ""},
        {"another application in front", both, QStringLiteral("MACS"), &field, true, 0, false, ""},
        {"the whole text without a selection", both, textTool, &field, true, 0, true, "whole text"},
        {"the selection", both, textTool, &field, true, 5, true, "whole"},
        {"a hidden text field drags nothing and keeps the old text", both, textTool, &hidden, true, 0, false,
         "before"},
        {"a hidden comment field drags, empty", both, textTool, &hidden, false, 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys.setModifiers(c.held);
        front.bringToFront(c.frontCreator, getppid());
        // Length 0 also clears what the row before selected.
        field.setSelection(0, c.selectionLength);
        // Starts non-empty, so that an emptied gtext can be told from an untouched one.
        QString gtext = QStringLiteral("before");
        const std::unique_ptr<QMimeData> data = StripDrag::data(c.field, c.needsShownField, gtext);
        EXPECT_EQ(data != nullptr, c.starts);
        if (data) {
            EXPECT_EQ(data->text(), c.gtext);
        }
        EXPECT_EQ(gtext, c.gtext);
    }
}
