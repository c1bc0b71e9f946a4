#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Lets the hosting window drag a text field's contents out: while Control and Shift are held,
// a press on the field is taken from it and the drag goes to the window's handlers.
class EditfieldDragHelper : public QObject {
    Q_OBJECT
public:
    // Watches target (the field's editor or viewport); lives as long as target.
    explicit EditfieldDragHelper(QWidget* target);

    int gdragtype() const { return m_gdragtype; }
    void setGdragtype(int value) { m_gdragtype = value; }

signals:
    void open();
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_gdragtype = 0;     // set by the window's drag handlers, 2 while the text is dragged
    QPointer<QWidget> m_target;
    bool m_dragging = false;
    bool m_opened = false;
};
