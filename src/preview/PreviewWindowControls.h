#pragma once

#include "platform/Installable.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>

// The controls of the two preview windows ("Quick Preview" and "Preview"): one table of the 48
// controls in creation order, and the step that builds them into a window. Both windows build
// the same set; they differ in two rows only (the movie player's mouse handlers and the grow
// box's parent).
namespace PreviewWindowControls {

enum class Kind { QuickPreview, PreviewWindow };

enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

struct Row {
    const char* name;
    int index;                    // -1: a single control
    const char* className;
    int x, y, width, height;      // window coordinates, also inside a parent
    const char* parent;           // nullptr: the window
    int anchors;
    bool visible;
    const char* font;             // nullptr: the class's own
    int fontSize;
    const char* wired;            // the control events the window answers, comma-separated
};

// The rows of the window's set, in creation order.
QList<Row> rows(Kind kind);

// One control as the window holds it.
struct Entry {
    QString name;
    int index = -1;
    QString className;
    QString parent;               // empty: the window
    int order = 0;                // place among the window's controls, from 0 (creation order)
};

struct ControlSet {
    QList<QPointer<QWidget>> controls;   // in creation order
    // The control of that name and array index (-1 for a single control); nullptr when none.
    QWidget* find(const QString& name, int index = -1) const;
    template <class T>
    T* as(const QString& name, int index = -1) const { return qobject_cast<T*>(find(name, index)); }
    QList<Entry> inventory() const;
};

// Creates every control of the table in window, in order; the parents of rows whose parent
// comes later are set once it exists. Controls of subsystems not built yet are disabled empty
// widgets of their frame, unless the installed maker makes their class.
ControlSet build(QWidget* window, Kind kind);

// The set a window holds, in creation order, found again from the window.
ControlSet controlsOf(const QWidget* window);

// Reading a control's table data back.
int indexOf(const QWidget* control);           // -1: a single control
QString classOf(const QWidget* control);

}

// Makes the preview windows' controls whose classes live on floors above this one (the text and
// RTF views and their bar, the hex view and its panel, the header strip). The floor that owns a
// class installs a maker; a class none makes is left empty and disabled.
class PreviewWindowClasses : public Installable<PreviewWindowClasses> {
public:
    virtual ~PreviewWindowClasses() = default;
    // A new control of className in parent, index its array index (-1 for a single control);
    // nullptr when this object does not make the class.
    virtual QWidget* make(const QString& className, int index, QWidget* parent)
    {
        Q_UNUSED(className) Q_UNUSED(index) Q_UNUSED(parent)
        return nullptr;
    }
    static PreviewWindowClasses& standard();
};

class EditfieldDragHelper;
class QRect;

namespace PreviewWindowControls {
// The drag-out of the strip over the plain-text view: with Control and Shift held and the
// front application the one it serves, it records the text (the selection, else the whole
// text of a shown text view) and starts a drag of the strip's outline carrying no data.
void dragC_MouseDrag(QWidget* strip, const QWidget* textView, EditfieldDragHelper& helper, QString& gtext);
// Starts that drag; tests watch it here.
extern std::function<void(QWidget* strip, QRect outline)> startDrag;
}
