#pragma once

#include "items/FolderItem.h"
#include "windows/StandardWin.h"

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>

class History;
class Listbox;

// The small floating list windows of the navigation (history, path, templates): one list over
// the whole window, the frame and open flag kept in settings, the stored frame checked against
// the screens and the window's limits on opening and stored again on closing. The title is
// also the key under which the window framework remembers whether the window floats.
class NavigationListWindow : public StandardWin {
    Q_OBJECT
public:
    // The settings the window keeps its open flag and frame in.
    struct Settings {
        int* open;
        int* left;
        int* top;
        int* width;
        int* height;
    };

    NavigationListWindow(const QString& title, const QSize& layoutSize, const QSize& maxSize, Settings settings);
    ~NavigationListWindow() override;

    static constexpr int kMinSize = 128;
    static constexpr int kFallbackWidth = 100;
    static constexpr int kFallbackHeight = 200;
    static constexpr int kIconSize = 14;

    Listbox* bbb() const { return m_bbb; }
    // The list has the keyboard focus; a double-click acts only then.
    bool Efocus() const { return m_Efocus; }

    // Fits the list's columns to its width.
    virtual void Mresized() {}

    // Shows or raises the window, opening it the first time.
    void bringUp();

    // At its first size beside the main window, as on a first opening; the frame is stored.
    void placeBesideMainWindow();

    // The history entry of the selected row (its column 2), shown in the inspector, or with
    // Command opened in the file manager; an entry gone from disk only moves the index.
    void showHistoryRow();

    // A row's item icon as the list draws it, kIconSize square.
    static QIcon rowIcon(const FolderItem& item);

protected:
    void preopen() override;
    void open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Run at the end of open: the window's own columns and rows.
    virtual void opened() {}

    // The history the window shows and navigates: the one current when the window was made.
    QPointer<History> m_history;

private:
    void Close();
    // Sizes the window to its first size and answers the corner beside the main window.
    QPoint besideMainWindow();

    Settings m_settings;
    Listbox* m_bbb = nullptr;
    bool m_Efocus = false;
};
