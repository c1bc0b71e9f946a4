#pragma once

#include "controls/Listbox.h"
#include "items/FolderItem.h"

#include <QList>
#include <QPoint>

#include <functional>
#include <memory>

class QMimeData;

// The find-application window's result list: a row per application (name with its icon,
// version, platform, volume) under a row of headings. farr keeps every item added while the
// window is open, in the order added; a row finds its item by the index in its hidden last
// column, so emptying the rows leaves farr as it is. Rows can be dragged out as files.
class applist : public Listbox {
    Q_OBJECT
public:
    explicit applist(QWidget* parent = nullptr);
    ~applist() override;

    static constexpr int kRowHeight = 18;
    static constexpr int kIconSize = 16;
    static constexpr int kIndexColumn = 5;

    QList<FolderItem> farr;

    // Adds a row for item; nothing when the item does not exist.
    void additem(const FolderItem& item, const QString& volumeName);
    // The item of the selected row; nil without a selection or with an index out of range.
    FolderItem getselection() const;
    // Replaces list's contents with a copy of farr.
    void getList(QList<FolderItem>& list) const;

    // A double-click anywhere in the list, on a row or not.
    std::function<void()> listDoubleClick;
    // Runs the drag of a row's item; tests replace it.
    std::function<void(std::unique_ptr<QMimeData>)> runDrag;
    // What a row's drag carries: the item as a file link.
    static std::unique_ptr<QMimeData> dragData(const FolderItem& item);

    // "Native OSX" for an application, else empty; no Linux program is a Classic one.
    static QString platformOf(const FolderItem& item);
    // The short version text of the item's 'vers' 1 resource; empty without one.
    static QString versionOf(const FolderItem& item);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    FolderItem itemOfRow(int row) const;
    void startDrag();

    QWidget* m_headings = nullptr;
    QPoint m_pressAt;
    bool m_pressed = false;
};
