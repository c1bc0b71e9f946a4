#pragma once

#include "inspector/NavigationListWindow.h"

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QStringList>

// The History window: the navigation history newest first, a row per entry with its name,
// its path and (unseen) its index in the history. A double-click shows the entry again, or
// with Command opens it in the file manager. Its rows are kept by the history it binds to.
class hist : public NavigationListWindow {
    Q_OBJECT
public:
    hist();
    ~hist() override;

    // Column 2 compared as numbers: <0, 0 or >0, as a sort needs.
    static int CompareRows(const QStringList& row1, const QStringList& row2, int column);

    // The name column 200 wide after a resize (100 after opening), the path the rest.
    void Mresized() override;

    // The list made again from the history's rows and selection.
    void showRows();

    // The one History window, made and opened on first use; the window when made, else nullptr.
    static hist* instance();
    static hist* existing();

protected:
    void opened() override;

private:
    // An entry's icon, made once and kept while nothing the program wrote since could change it:
    // every new entry redraws the whole list, and a custom icon costs a decode per size.
    struct KeptIcon {
        FolderItem seen;   // the entry with the snapshot taken when the icon was made
        QIcon icon;
    };
    QIcon keptIcon(const FolderItem& entry, QHash<QByteArray, KeptIcon>& kept) const;

    QHash<QByteArray, KeptIcon> m_icons;
};
