#pragma once

#include "windows/StandardWin.h"

#include <QString>

class QEventLoop;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TexteditClass;

// "Save meta data": asks for the name a metadata template is stored under. The arrow unfolds
// the templates of the same kind that exist, so the user sees which names are taken. Made for
// one answer and closed after it.
class dialogMetaName : public StandardWin {
    Q_OBJECT
public:
    dialogMetaName();
    ~dialogMetaName() override;

    // The open dialog, or a new one.
    static dialogMetaName* get();
    // Shows the dialog modally with name proposed; the name accepted, or empty for a cancel.
    // kind "qtud" lists the QuickTime templates, any other the IPTC templates.
    static QString Mselfshowmodal(const QString& name, const QString& kind);

    // Fills the list with the templates of art.
    void showlist();
    // Folds or unfolds the list, as a click on the arrow does.
    void toggleList();
    bool listShown() const { return m_unfolded; }
    // Shown and waiting for an answer.
    bool isAsking() const { return m_loop != nullptr; }

    QString returntext;
    QString art;

    TexteditClass* EditField1 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* C = nullptr;
    QToolButton* PopupArrow1 = nullptr;
    QLabel* StaticText1 = nullptr;
    QTreeWidget* ListBox1 = nullptr;

protected:
    void open() override;
    void MouseEnter() override;
    void MouseExit() override;
    bool keydown(QKeyEvent* key) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString run(const QString& name, const QString& kind);
    void accept(bool fromKey);
    void cancel();
    void finish();

    QEventLoop* m_loop = nullptr;
    bool m_unfolded = false;
};
