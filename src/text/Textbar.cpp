/*
 * Passes the actions of the bar's controls to the attached text view and shows that view's state
 * in the controls. A control calls a setter or toggle, forward runs it on myeditf and then, for
 * edits, calls haschanged. The other way, the view calls EnableElements, which needs the bar shown
 * first, and setAttributes. The controls are looked up in the whole window, not just under the
 * bar: Open keeps pointers to them on first need, while EnableElements searches afresh. Exceptions
 * in the forwarded actions end in Exc::MR under the method's tag.
 */
#include "text/Textbar.h"

#include "foundation/Exc.h"
#include "text/Tbar_i.h"
#include "text/Textbarsizefield.h"
#include "text/Textmodul.h"
#include "text/Textworks_i.h"
#include "text/textbarbutton.h"
#include "text/textbarcaser.h"
#include "text/textbarcolormenu.h"
#include "text/textbarfontmenu.h"

#include <QPainter>

#include <cmath>

namespace {

// Which buttons a kind of text enables, by index: "style", the restricted kinds ("ascii",
// "readonly", "ascii+") and full styled editing (any other kind). -1: not a button.
struct Enabling {
    int index;
    bool style;
    bool restricted;
    bool full;
};

// Button 3, the save button, is off for full editing here; setAttributes then switches it by
// saveEnabled. For "ascii" button 4 stays on and button 0 does not.
constexpr Enabling kButtons[] = {
    {0, true, false, true},   {1, true, false, true},  {2, true, false, true},  {3, true, false, false},
    {4, true, true, true},    {5, true, false, true},  {6, true, false, true},  {7, false, false, true},
    {8, true, true, true},    {9, true, true, true},   {10, false, false, true}, {11, true, true, true},
    {13, true, true, true},
};

// The other controls of the bar: font, size field, size menu, colour and case.
constexpr Enabling kOthers = {-1, true, false, true};

bool restrictedKind(const QString& kind)
{
    return kind == QLatin1String("ascii") || kind == QLatin1String("readonly") || kind == QLatin1String("ascii+");
}

bool enabledFor(const Enabling& row, const QString& kind)
{
    if (kind == QLatin1String("style"))
        return row.style;
    return restrictedKind(kind) ? row.restricted : row.full;
}

// The leading number of a text, 0 when there is none.
double leadingNumber(const QString& text)
{
    qsizetype end = 0;
    const QString trimmed = text.trimmed();
    // "12 pt" gives 12 and "-3" gives -3, while "1.2.3" is taken whole, fails to convert and gives
    // 0.
    while (end < trimmed.size() && (trimmed[end].isDigit() || trimmed[end] == QLatin1Char('.')
                                     || (end == 0 && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))))
        ++end;
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

}

Textbar::Textbar(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background first, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QList<Textbar*> Textbar::barsOf(const QWidget* control)
{
    if (!control)
        return {};
    const QWidget* window = control->window();
    return window->findChildren<Textbar*>();
}

void Textbar::ensureOpen()
{
    // Controls added to the window after the first Open are not found until Open is called again.
    if (!m_open)
        Open();
}

void Textbar::Open()
{
    try {
        // Set before the search, so a search that throws is not tried again by ensureOpen.
        m_open = true;
        // Every control of the window; when a kind occurs twice the later one wins.
        for (QWidget* control : window()->findChildren<QWidget*>()) {
            if (auto* menu = qobject_cast<textbarfontmenu*>(control))
                myfontmenu = menu;
            else if (auto* field = qobject_cast<Textbarsizefield*>(control))
                mysizefield = field;
            else if (auto* caser = qobject_cast<textbarcaser*>(control))
                mytextbarcaser = caser;
            else if (auto* colour = qobject_cast<textbarcolormenu*>(control))
                mytextbarcolormenu = colour;
            else if (auto* button = qobject_cast<textbarbutton*>(control)) {
                // The buttons kept are those setAttributes writes to; index 4 and those above 7
                // are left out.
                switch (button->index) {
                case 0: mytextbold = button; break;
                case 1: mytextitalic = button; break;
                case 2: mytextunderline = button; break;
                case 3: mysavebutton = button; break;
                case 5: mytextcondensed = button; break;
                case 6: mytextextended = button; break;
                case 7: mytextoutline = button; break;
                default: break;
                }
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "Textbar.Open");
    }
}

void Textbar::showBar()
{
    if (isVisible())
        return;
    // Undoes hideBar: left edge back to 0 and full height, with y and width as they were.
    setGeometry(0, y(), width(), kHeight);
    setVisible(true);
}

void Textbar::hideBar()
{
    setVisible(false);
    // Moved aside with no height, the bar takes no room even for code that reads its geometry and
    // not its visibility.
    setGeometry(800, y(), width(), 0);
}

void Textbar::EnableElements(const QString& kind)
{
    try {
        // A hidden bar takes no kind and remembers none, so the view must show it first.
        if (!isVisible())
            return;
        for (QWidget* control : window()->findChildren<QWidget*>()) {
            // Tbar_i is an interface beside the widget class, so it takes a dynamic_cast; widgets
            // without it are passed over.
            auto* switchable = dynamic_cast<Tbar_i*>(control);
            if (!switchable)
                continue;
            const Enabling* row = &kOthers;
            if (auto* button = qobject_cast<textbarbutton*>(control)) {
                // A button needs its own row in kButtons; one without, such as index 12, keeps its
                // state.
                row = nullptr;
                for (const Enabling& candidate : kButtons)
                    if (candidate.index == button->index)
                        row = &candidate;
                if (!row)
                    continue;
            }
            switchable->enable(enabledFor(*row, kind));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), "Textbar.EnableElements");
    }
}

void Textbar::setAttributes(int size, bool bold, bool italic, bool underline, bool outline, bool condensed,
                            bool extended, const QColor& colour, const QString& font, bool saveEnabled)
{
    Q_UNUSED(colour)    // the bar does not show the colour
    try {
        // Run first, as the pointers used below are null until Open has found the controls. The
        // size is compared as a number: a field holding "12 pt" is left alone for size 12, and an
        // empty one for size 0.
        ensureOpen();
        // Only what differs is written.
        if (mysizefield && leadingNumber(mysizefield->Text()) != size)
            mysizefield->SetText(QString::number(size));
        const std::pair<textbarbutton*, bool> states[] = {
            {mytextbold, bold}, {mytextitalic, italic}, {mytextunderline, underline},
            {mytextoutline, outline}, {mytextcondensed, condensed}, {mytextextended, extended},
        };
        for (const auto& [button, on] : states)
            if (button && button->isChecked() != on)
                button->setChecked(on);
        if (myfontmenu && myfontmenu->text() != font)
            myfontmenu->setText(font);
        if (mysavebutton)
            mysavebutton->setEnabled(saveEnabled);
    } catch (...) {
        Exc::MR(std::current_exception(), "Textbar.setAttributes");
    }
}

// The operation runs first and haschanged after it, so an edit that throws marks nothing. With no
// view attached the call does nothing.
template <class Operation>
void Textbar::forward(const char* tag, Operation operation, bool marks)
{
    try {
        if (!myeditf)
            return;
        operation(*myeditf);
        if (marks)
            myeditf->haschanged();
    } catch (...) {
        Exc::MR(std::current_exception(), tag);
    }
}

void Textbar::setFont(const QString& name) { forward("Textbar.setFont", [&](Textworks_i& v) { v.setfont(name); }, true); }

void Textbar::setsize(int size)
{
    forward("Textbar.setsize", [&](Textworks_i& v) { v.setsize(size); }, true);
    // Runs with no view attached too. After "12.7" is typed, Textbarsizefield passes 12 and the
    // field is rewritten to "12".
    ensureOpen();
    if (mysizefield)
        mysizefield->SetText(QString::number(size));
}

// From here to setcase marks is true, so haschanged follows even when the view's operation altered
// nothing.
void Textbar::mtogglebold() { forward("Textbar.mtogglebold", [](Textworks_i& v) { v.mtogglebold(); }, true); }
void Textbar::mtoggleitalic() { forward("Textbar.mtoggleitalic", [](Textworks_i& v) { v.mtoggleitalic(); }, true); }
void Textbar::mtoggleunderline() { forward("Textbar.mtoggleunderline", [](Textworks_i& v) { v.mtoggleunderline(); }, true); }
void Textbar::mtoggleoutline() { forward("Textbar.mtoggleoutline", [](Textworks_i& v) { v.mtoggleoutline(); }, true); }
void Textbar::mtogglecondensed() { forward("Textbar.mtogglecondensed", [](Textworks_i& v) { v.mtogglecondensed(); }, true); }
void Textbar::mtoggleextend() { forward("Textbar.mtoggleextend", [](Textworks_i& v) { v.mtoggleextend(); }, true); }
void Textbar::setcolor(const QColor& colour) { forward("Textbar.setcolor", [&](Textworks_i& v) { v.setcolor(colour); }, true); }
void Textbar::setalignment(const QString& name) { forward("Textbar.setalignment", [&](Textworks_i& v) { v.setalignment(name); }, true); }
void Textbar::setcase(const QString& name) { forward("Textbar.setcase", [&](Textworks_i& v) { v.setcase(name); }, true); }
// From here to showstats marks is false, so the bar itself reports no change for these.
void Textbar::find() { forward("Textbar.find", [](Textworks_i& v) { v.find(QString()); }, false); }
void Textbar::pagesetup() { forward("Textbar.pagesetup", [](Textworks_i& v) { v.TpageSetup(); }, false); }
void Textbar::print() { forward("Textbar.print", [](Textworks_i& v) { v.Tprint(); }, false); }
void Textbar::setmargins() { forward("Textbar.setmargins", [](Textworks_i& v) { v.showMargins(); }, false); }
void Textbar::setfieldfocus() { forward("Textbar.setfieldfocus", [](Textworks_i& v) { v.setfieldfocus(); }, false); }
void Textbar::showstats() { forward("Textbar.showstats", [](Textworks_i& v) { v.showstats(); }, false); }

void Textbar::save()
{
    try {
        // The current text view, whether or not one is attached here.
        if (Textworks_i* view = Textmodul::ECurrEditOrWastefield)
            view->save();
    } catch (...) {
        Exc::MR(std::current_exception(), "Textbar.save");
    }
}

void Textbar::Mresize()
{
    try {
        if (!isVisible())
            return;
        ensureOpen();
        const int windowWidth = window()->width();
        // A control is hidden once its right edge passes the window's width: at x 300 and 20 wide
        // it needs 320.
        for (auto* button : window()->findChildren<textbarbutton*>())
            button->setVisible(windowWidth >= button->x() + button->width());
        for (QWidget* control : {static_cast<QWidget*>(myfontmenu), static_cast<QWidget*>(mysizefield),
                                 static_cast<QWidget*>(mytextbarcaser)})
            if (control)
                control->setVisible(windowWidth >= control->x() + control->width());
        // This menu's x is counted from the bar, so the bar's own x is added: 0 + 400 + 30 needs
        // 430.
        if (mytextbarcolormenu)
            mytextbarcolormenu->setVisible(windowWidth >= x() + mytextbarcolormenu->x() + mytextbarcolormenu->width());
    } catch (...) {
        Exc::MR(std::current_exception(), "Textbar.Mresize");
    }
}

void Textbar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Drawn after the white, which would cover it: the bar's bottom row of pixels.
    painter.fillRect(0, height() - 1, width(), 1, QColor(230, 230, 230));
}
