/*
 * Checks that RenamerControls, while it lives, builds the renamer's widgets by name for a given
 * window and provides the pick lists with an editor for rename templates, and that this hook is
 * empty again once the object is gone.
 */
#include "renamer/RenamerControls.h"

#include "infolist/ListboxPopUpManager.h"
#include "inspector/ItemRowViews.h"
#include "inspector/RenameRowViews.h"
#include "renamer/RenamerCanvas.h"
#include "renamer/RenamerField.h"
#include "renamer/XXRenaPopUp.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

TEST(RenamerControls, TheWindowGetsTheRenamersControlsAndThePickListsItsDialog)
{
    QWidget window;
    {
        // The inner block ends the life of controls before the last check. The three widgets are
        // declared after it, so they are deleted first, while window still stands.
        RenamerControls controls;
        EXPECT_TRUE(bool(ListboxPopUpManager::renameTemplatesEditor));
        const std::unique_ptr<QWidget> field(controls.make(QStringLiteral("RenamerField"), -1, &window));
        const std::unique_ptr<QWidget> canvas(controls.make(QStringLiteral("RenamerCanvas"), -1, &window));
        const std::unique_ptr<QWidget> button(controls.make(QStringLiteral("XXRenaPopUp"), -1, &window));
        EXPECT_NE(qobject_cast<RenamerField*>(field.get()), nullptr);
        EXPECT_NE(dynamic_cast<NameField*>(field.get()), nullptr);
        EXPECT_NE(dynamic_cast<NameEditing*>(field.get()), nullptr);
        EXPECT_NE(qobject_cast<RenamerCanvas*>(canvas.get()), nullptr);
        EXPECT_NE(dynamic_cast<RenamePopup*>(button.get()), nullptr);
        EXPECT_EQ(controls.make(QStringLiteral("SomethingElse"), -1, &window), nullptr);
    }
    EXPECT_FALSE(bool(ListboxPopUpManager::renameTemplatesEditor));
}
