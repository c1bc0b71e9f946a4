#pragma once

#include "text/TextbarLink.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class Textworks_i;
class textbarbutton;
class textbarcaser;
class textbarcolormenu;
class textbarfontmenu;
class Textbarsizefield;

// The 18-pixel strip above a text view. It does no text work of its own: its controls call it,
// and it passes each action to the text view attached last (myeditf); the views tell it which
// controls apply (EnableElements) and what the selection looks like (setAttributes).
class Textbar : public QWidget, public TextbarLink {
    Q_OBJECT
public:
    explicit Textbar(QWidget* parent = nullptr);

    static constexpr int kHeight = 18;

    Textworks_i* myeditf = nullptr;       // not owned; a view sets it when shown with this bar

    // The controls of the window the bar knows, found when first needed (the bar's Open).
    textbarfontmenu* myfontmenu = nullptr;
    Textbarsizefield* mysizefield = nullptr;
    textbarbutton* mytextbold = nullptr;
    textbarbutton* mytextitalic = nullptr;
    textbarbutton* mytextunderline = nullptr;
    textbarbutton* mysavebutton = nullptr;
    textbarbutton* mytextcondensed = nullptr;
    textbarbutton* mytextextended = nullptr;
    textbarbutton* mytextoutline = nullptr;
    textbarcaser* mytextbarcaser = nullptr;
    textbarcolormenu* mytextbarcolormenu = nullptr;

    // The bars of control's window, in the window's order.
    static QList<Textbar*> barsOf(const QWidget* control);

    // TextbarLink: called by the views.
    void showBar() override;
    void hideBar() override;
    void setView(Textworks_i* view) override { myeditf = view; }
    void EnableElements(const QString& kind) override;
    void setAttributes(int size, bool bold, bool italic, bool underline, bool outline, bool condensed, bool extended,
                       const QColor& colour, const QString& font, bool saveEnabled) override;

    // Called by the controls; each goes to the attached view.
    void setFont(const QString& name);
    void setsize(int size);
    void mtogglebold();
    void mtoggleitalic();
    void mtoggleunderline();
    void mtoggleoutline();
    void mtogglecondensed();
    void mtoggleextend();
    void setcolor(const QColor& colour);
    void setalignment(const QString& name);
    void setcase(const QString& name);
    void find();
    void pagesetup();
    void print();
    void setmargins();
    void setfieldfocus();
    void showstats();
    void save();

    void Mresize();
    void Open();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The attached view's operation, then its haschanged when marks is set.
    template <class Operation>
    void forward(const char* tag, Operation operation, bool marks);
    void ensureOpen();
    bool m_open = false;
};
