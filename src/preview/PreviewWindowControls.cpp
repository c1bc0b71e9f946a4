/*
 * Describes the preview windows' controls in one static table and turns it into widgets. rows()
 * adapts a copy of the table to the window kind. build() walks that copy, creates each widget
 * through makeControl(), moves controls whose parent came later, and then wires the text view to
 * its scroll bar and sets the key handlers of the hex fields. Each widget carries its class, index
 * and creation order as dynamic properties; the lookups read these back, so a set can be recovered
 * from the window alone.
 */
#include "preview/PreviewWindowControls.h"

#include "multimedia/Canvas.h"
#include "desktop/ControlFonts.h"
#include "preview/MPClass.h"
#include "preview/PreviewWindowArrays.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "preview/tembryscrollCanvasBars.h"
#include "windows/WINResizer.h"
#include "windows/WINtitle.h"
#include "windows/WinAbdecker.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace PreviewWindowControls {

namespace {

// Anchors and the wired event lists are data for callers of rows(); build() applies neither.
constexpr int LR = Left | Right;
// Has to equal the name in the parent's own row, because build() looks parents up by name.
constexpr const char* kTbar = "Tbar";
constexpr const char* kHexh = "Hexh";
constexpr const char* kField = "MouseDown,LostFocus,GotFocus,TextChange,Open,keydown";
constexpr const char* kHexField = "keydown";

// A text bar member, placed in window coordinates. With Tbar at (0, 16), the button at x 157 ends
// up at (157, 1) inside it.
Row bar(const char* name, int index, const char* className, int x, int width = 16)
{
    return {name, index, className, x, 17, width, 16, kTbar, 0, true, nullptr, 0, ""};
}

Row hexButton(int index, int x)
{
    return {"Hexhb", index, "Hexhb", x, 167, 17, 17, kHexh, 0, true, nullptr, 0, ""};
}

// Index 4 is written out in the table instead, as its top, height, font size and visibility
// differ.
Row hexField(int index, int x, int width)
{
    return {"HexHf", index, "HexHf", x, 168, width, 15, kHexh, 0, true, "System", 11, kHexField};
}

// The set as both windows build it; the two rows that differ are given by rows().
const QList<Row>& commonRows()
{
    // Built once, on first use. The order of the rows matters: a later control is stacked above
    // its earlier siblings, and build() finds a parent at once only if its row comes first.
    static const QList<Row> table = {
        {"hiddenfield", -1, "WASTEfield", 976, -24, 42, 16, nullptr, 0, false, "Lucida Grande", 12, ""},
        {"WASTEr", -1, "RtfEditField", 1, 1000, 358, 10, nullptr, LR, false, "Lucida Grande", 11, "Open"},
        {"EditT", -1, "previewfieldclass", 1, 16, 358, 214, nullptr, All, false, "Geneva", 9, kField},
        {"ScrollBar1", -1, "ScrollBar", -50, 17, 11, 10, nullptr, 0, false, nullptr, 0, "Open,ValueChanged"},
        {"mp", -1, "TembryMovieCanvas", 0, 119, 360, 34, nullptr, LR, false, nullptr, 0, "Open"},
        {"mpp", -1, "MPClass", 142, 260, 125, 131, nullptr, 0, false, nullptr, 0, "MouseExit,MouseMove,Open"},
        {"dragC", -1, "EditfieldDragHelper", -20, 100, 359, 7, nullptr, All, false, nullptr, 0, "MouseUp,MouseDrag,MouseDown"},
        {"HexEdit", -1, "HexEditor", 0, 207, 344, 25, nullptr, LR, false, nullptr, 0, "open"},
        {"Tbar", -1, "Textbar", 0, 16, 509, 18, nullptr, Left, false, nullptr, 0, ""},
        {"EditField1", -1, "Textbarsizefield", 124, 17, 18, 16, kTbar, 0, true, "Geneva", 9, ""},
        bar("SchriftMenue", -1, "textbarfontmenu", 57, 65),
        bar("ttbutt", 0, "ttbutt", 157),
        bar("ttbutt", 1, "ttbutt", 187),
        bar("ttbutt", 2, "ttbutt", 172),
        bar("ttbutt", 3, "ttbutt", 3),
        bar("ttbutt", 4, "ttbutt", 39),
        bar("ttbutt", 5, "ttbutt", 236),
        bar("ttbutt", 6, "ttbutt", 221),
        bar("ttbutt", 7, "ttbutt", 202),
        bar("textbarcasechanger", -1, "textbarcaser", 285),
        bar("ttbutt", 8, "ttbutt", 319),
        bar("ttbutt", 9, "ttbutt", 334),
        bar("ttbutt", 10, "ttbutt", 255),
        bar("ttbutt", 11, "ttbutt", 304),
        bar("textsiz", -1, "Textsizer", 142, 12),
        bar("textbarcolor", -1, "textbarcolormenu", 270),
        bar("ttbutt", 13, "ttbutt", 21),
        {"Hexh", -1, "HexHelper", 0, 165, 427, 38, nullptr, Left, false, nullptr, 0, "open"},
        {"HexScroll", -1, "HexEditorScrollbar", 344, 202, 15, 30, nullptr, Right, false, nullptr, 0, "open"},
        hexField(1, 31, 54),
        hexField(0, 112, 34),
        hexField(2, 150, 55),
        hexField(3, 224, 55),
        hexButton(2, 205),
        hexButton(3, 279),
        {"HexHf", 4, "HexHf", 0, 167, 15, 10, kHexh, 0, false, "System", 12, kHexField},
        {"heading", 2, "heading", 0, 0, 359, 16, nullptr, LR, true, nullptr, 0, "Open"},
        hexButton(4, 301),
        hexButton(5, 320),
        {"Hexchecker1", -1, "Hexchecker", 344, 167, 74, 16, kHexh, 0, true, nullptr, 0, ""},
        {"c1", -1, "TembryScrollCanvas2", 0, 16, 359, 210, nullptr, All, false, nullptr, 0,
         "mousedown,HideTooltip,showtooltip,paint,Open"},
        {"tembryscrollCanvasVs1", -1, "tembryscrollCanvasVs", 22, 244, 100, 16, nullptr, 0, false, nullptr, 0, ""},
        {"tembryscrollCanvasHs1", -1, "tembryscrollCanvasHs", 20, 267, 100, 16, nullptr, 0, false, nullptr, 0, ""},
        {"c1zoom", -1, "tembryScrollCanvas2Zoom", 468, 244, 94, 20, nullptr, 0, false, nullptr, 0, ""},
        {"TembryScrollCanvas2Editfield1", -1, "TembryScrollCanvas2Editfield", 505, 271, 77, 11, nullptr, 0, false,
         "System", 10, ""},
        {"resizer", -1, "WINResizer", 441, 7, 33, 14, nullptr, 0, false, nullptr, 0, "resizeduringdrag,resize"},
        {"titlecanvas", -1, "WINtitle", 486, 0, 131, 0, nullptr, 0, false, nullptr, 0, "eopen"},
        {"Abdecker", -1, "WinAbdecker", 406, 1, 101, 121, nullptr, 0, true, nullptr, 0, ""},
    };
    return table;
}

// build() sets these on every widget it makes, so kOrderProperty also tells the table's controls
// from inner widgets they create themselves.
const char* const kClassProperty = "controlClass";
const char* const kIndexProperty = "controlIndex";
const char* const kOrderProperty = "controlOrder";

// A control of a subsystem not built yet: its frame, disabled, showing nothing.
QWidget* unbuilt(QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setEnabled(false);
    return widget;
}

// Range 0 to 100 at 0, line step 1, page step 20, scrolling live.
QScrollBar* ranged(QScrollBar* scroller)
{
    scroller->setRange(0, 100);
    scroller->setValue(0);
    scroller->setSingleStep(1);
    scroller->setPageStep(20);
    scroller->setTracking(true);
    return scroller;
}

// The line, counted from 0 as the field lays its text out, that holds the character at pos.
int lineNumAtCharPos(const TexteditClass& field, int pos)
{
    const QTextEdit* edit = field.textEdit();
    if (!edit)
        return 0;
    QTextDocument* document = edit->document();
    document->documentLayout();     // lays the blocks out when they are not yet
    // characterCount() includes the closing paragraph separator: it is 6 for a text of 5
    // characters, so pos 5 still falls in the last block. Larger values are clamped, since
    // findBlock() would give an invalid block.
    const QTextBlock target = document->findBlock(std::min(pos, std::max(document->characterCount() - 1, 0)));
    int line = 0;
    // Wrapped lines count too, and a block without laid-out lines counts as one. Blocks of 1 and 2
    // lines before the target make its first line number 3.
    for (QTextBlock block = document->begin(); block.isValid() && block != target; block = block.next())
        line += std::max(block.layout() ? block.layout()->lineCount() : 0, 1);
    if (target.isValid() && target.layout() && target.layout()->lineCount() > 0) {
        // The layout counts positions from the start of its block, hence the subtraction.
        const QTextLine inBlock = target.layout()->lineForTextPosition(pos - target.position());
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    return line;
}

// Turns a row's class name into a widget and never returns null. The installed maker is asked
// after the classes listed first, so it can replace ttbutt, Hexhb and HexHf but none of those
// above it. An unknown name gives an empty disabled widget without any error, so a class renamed
// in the table has to be renamed here or in its maker as well.
QWidget* makeControl(const Row& row, QWidget* parent)
{
    const QString className = QString::fromLatin1(row.className);
    if (className == QLatin1String("TembryScrollCanvas2"))
        return new TembryScrollCanvas2(parent);
    if (className == QLatin1String("tembryscrollCanvasVs"))
        return ranged(new tembryscrollCanvasVs(parent));
    if (className == QLatin1String("tembryscrollCanvasHs"))
        return ranged(new tembryscrollCanvasHs(parent));
    if (className == QLatin1String("tembryScrollCanvas2Zoom"))
        return new tembryScrollCanvas2Zoom(parent);
    if (className == QLatin1String("TembryScrollCanvas2Editfield"))
        return new TembryScrollCanvas2Editfield(parent);
    if (className == QLatin1String("TembryMovieCanvas"))
        return new TembryMovieCanvas(parent);
    if (className == QLatin1String("MPClass"))
        return new MPClass(parent);
    if (className == QLatin1String("ScrollBar"))
        return ranged(new QScrollBar(Qt::Vertical, parent));
    // The drag strip is a plain canvas; the window's drag helper watches it.
    if (className == QLatin1String("EditfieldDragHelper"))
        return new Canvas(parent);
    if (className == QLatin1String("WINResizer"))
        return new WINResizer(parent);
    if (className == QLatin1String("WINtitle"))
        return new WINtitle(parent);
    if (className == QLatin1String("WinAbdecker"))
        return new WinAbdecker(parent);
    if (QWidget* made = PreviewWindowClasses::current().make(className, row.index, parent))
        return made;
    if (className == QLatin1String("ttbutt"))
        return new ttbutt(row.index, parent);
    if (className == QLatin1String("Hexhb"))
        return new Hexhb(row.index, parent);
    if (className == QLatin1String("HexHf"))
        return new HexHf(row.index, parent);
    return unbuilt(parent);
}

}

QList<Row> rows(Kind kind)
{
    // Shares its data with the static table until the non-const loop detaches it, so the changes
    // stay out of the common rows.
    QList<Row> table = commonRows();
    if (kind == Kind::PreviewWindow) {
        for (Row& row : table) {
            // The torn-off window answers only the player's opening, and keeps its grow box
            // inside the cover.
            if (qstrcmp(row.name, "mpp") == 0)
                row.wired = "Open";
            if (qstrcmp(row.name, "resizer") == 0)
                row.parent = "Abdecker";
        }
    }
    return table;
}

// Works in two passes because a child's row may precede its parent's. In these tables that happens
// only for the torn-off window's grow box, whose cover is the last row.
ControlSet build(QWidget* window, Kind kind)
{
    ControlSet set;
    // Has to live through the second pass, as waiting keeps pointers to its rows.
    const QList<Row> table = rows(kind);
    QHash<QString, QWidget*> byName;
    QList<QPair<QWidget*, const Row*>> waiting;     // parents created after their children
    for (const Row& row : table) {
        const QString name = QString::fromLatin1(row.name);
        // Null for a child of the window and also for a parent not created yet; in the second case
        // the control goes into the window for now.
        QWidget* parent = row.parent ? byName.value(QString::fromLatin1(row.parent)) : nullptr;
        // Takes off one level of nesting only, so a parent named in the table has to be a direct
        // child of the window itself.
        const QPoint origin = parent ? parent->geometry().topLeft() : QPoint();
        QWidget* control = makeControl(row, parent ? parent : window);
        control->setObjectName(name);
        control->setProperty(kClassProperty, QString::fromLatin1(row.className));
        control->setProperty(kIndexProperty, row.index);
        control->setProperty(kOrderProperty, int(set.controls.size()));
        control->setGeometry(QRect(QPoint(row.x, row.y) - origin, QSize(row.width, row.height)));
        if (row.font)
            ControlFonts::setTextFont(control, QString::fromLatin1(row.font));
        if (row.fontSize > 0)
            ControlFonts::setTextSize(control, row.fontSize);
        control->setVisible(row.visible);
        if (row.parent && !parent)
            waiting.append({control, &row});
        // Array members share a name and only the first is kept, so ttbutt stands for ttbutt 0; a
        // single control always takes its name.
        if (row.index < 0 || !byName.contains(name))
            byName.insert(name, control);
        set.controls.append(control);
    }
    for (const auto& [control, row] : waiting) {
        QWidget* parent = byName.value(QString::fromLatin1(row->parent));
        if (!parent)
            continue;
        const bool visible = row->visible;
        // setParent() hides the widget and moves it to (0, 0), so geometry and visibility are set
        // again afterwards. The grow box at (441, 7) lands at (35, 6) in the cover at (406, 1).
        control->setParent(parent);
        control->setGeometry(QRect(QPoint(row->x, row->y) - parent->geometry().topLeft(), QSize(row->width, row->height)));
        control->setVisible(visible);
    }
    // The text view's companion scroll bar keeps a range over its lines and scrolls it; the
    // range follows the focus, each change and each key (before the key is handled).
    auto* text = set.as<TexteditClass>(QStringLiteral("EditT"));
    // When the text view is not a TexteditClass, nothing is wired and the bar keeps its range of 0
    // to 100.
    auto* scroller = set.as<QScrollBar>(QStringLiteral("ScrollBar1"));
    if (text && scroller) {
        // The maximum is the last line's number: one line gives 0, twelve give 11. If the text
        // shrinks below the bar's value, Qt lowers the value, and valueChanged scrolls the text
        // along.
        auto range = [text, scroller] { scroller->setMaximum(lineNumAtCharPos(*text, int(text->Text().size()))); };
        QObject::connect(text, &TexteditClass::Gotfocus, scroller, range);
        QObject::connect(text, &TexteditClass::Textchange, scroller, range);
        text->onKeydown = [range](const QString&) {
            range();
            return false;
        };
        QObject::connect(scroller, &QScrollBar::valueChanged, text, [text](int value) { text->setScrollPosition(value); });
    }

    // Tab in the text-search field of the hex panel goes back to the selection-length field.
    auto* firstField = set.as<HexHf>(QStringLiteral("HexHf"), 0);
    for (const QPointer<QWidget>& control : set.controls) {
        auto* field = qobject_cast<HexHf*>(control.data());
        if (!field)
            continue;
        // Each HexHf gets the handler, replacing one set before, but only index 3 acts on Tab.
        // firstField is null when index 0 was made as another class.
        field->onKeydown = [field, firstField](const QString& key) {
            if (field->index == 3 && key == QStringLiteral("\t") && firstField)
                firstField->editor()->setFocus(Qt::TabFocusReason);
            return false;
        };
    }
    return set;
}

// Name and index both have to match, so the header strip is found with index 2 and not with the
// default -1. Controls destroyed meanwhile are skipped, as their QPointer is null.
QWidget* ControlSet::find(const QString& name, int index) const
{
    for (const QPointer<QWidget>& control : controls) {
        if (control && control->objectName() == name && indexOf(control) == index)
            return control;
    }
    return nullptr;
}

QList<Entry> ControlSet::inventory() const
{
    QList<Entry> entries;
    // Holds the set's own controls only, so a parent outside it, such as the window, yields an
    // empty name.
    QHash<const QWidget*, QString> names;
    for (const QPointer<QWidget>& control : controls) {
        if (control)
            names.insert(control, control->objectName());
    }
    int order = 0;
    for (const QPointer<QWidget>& control : controls) {
        if (!control)
            continue;
        // The order counts living controls and closes gaps: if control 3 is gone, the next one is
        // reported as 3 although its property says 4.
        entries.append({control->objectName(), indexOf(control), classOf(control),
                        names.value(control->parentWidget()), order++});
    }
    return entries;
}

ControlSet controlsOf(const QWidget* window)
{
    QList<QWidget*> found;
    // The search is recursive, so it also reaches the members inside Tbar, Hexh and Abdecker.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->property(kOrderProperty).isValid())
            found << widget;
    }
    // findChildren() follows the object tree, so nested controls would be out of creation order
    // without this sort.
    std::sort(found.begin(), found.end(), [](const QWidget* a, const QWidget* b) {
        return a->property(kOrderProperty).toInt() < b->property(kOrderProperty).toInt();
    });
    ControlSet set;
    for (QWidget* widget : found)
        set.controls << widget;
    return set;
}

int indexOf(const QWidget* control)
{
    // A null control or one without the property also gives -1, so -1 does not prove that a widget
    // came from the table.
    const QVariant index = control ? control->property(kIndexProperty) : QVariant();
    return index.isValid() ? index.toInt() : -1;
}

QString classOf(const QWidget* control)
{
    // The table's name can differ from the C++ class: dragC reports EditfieldDragHelper but is a
    // Canvas.
    return control ? control->property(kClassProperty).toString() : QString();
}

}

PreviewWindowClasses& PreviewWindowClasses::standard()
{
    // The inherited make() returns nullptr for every class, so with this object makeControl() goes
    // on to its own classes and then to the empty widget.
    static PreviewWindowClasses none;
    return none;
}
