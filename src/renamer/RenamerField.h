#pragma once

#include "inspector/ItemRowViews.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The name field of the main window's item row: the shown item's name, or a static message
// (the number of items of a group, the text of a failed selection) in its place. Renaming
// from it and the name canvas that stands over it while no name is edited come with the
// batch renamer; until then the field shows itself, read-only.
class RenamerField : public QWidget, public NameField {
    Q_OBJECT
public:
    explicit RenamerField(QWidget* parent = nullptr);

    void mshowrena(const FolderItem& item, int selectionError) override;
    void mshowgroup(int count, int selectionError) override;

    // The name in the field ("" while a message stands in its place) and the message.
    QString Text() const;
    QString message() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showMessage(const QString& text);

    QLineEdit* m_edit = nullptr;
    QLabel* m_message = nullptr;
};
