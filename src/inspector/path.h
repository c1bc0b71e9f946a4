#pragma once

#include "inspector/NavigationListWindow.h"

// The Path window: the computer, then every level from the volume down to the shown item,
// each with its icon. A double-click opens that level in the file manager: the computer row
// a new file-manager window, the last row the item itself, any other row that folder.
class path : public NavigationListWindow {
    Q_OBJECT
public:
    path();
    ~path() override;

    // The one column keeps the whole width.
    void Mresized() override;

    // The list made again from the history's path rows.
    void showRows();
    // What a double-click on row does.
    void openRow(int row);

    // The one Path window, made and opened on first use; the window when made, else nullptr.
    static path* instance();
    static path* existing();

protected:
    void opened() override;
};
