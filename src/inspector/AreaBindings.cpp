// The main window's side of the controls its areas are built from: the info list's edit
// field, the image, text, comment and hex views, and the name row's rename pop-up. Views of
// subsystems not built yet are bound once their classes are there: each binding looks for the
// class or interface on the made control.
#include "inspector/InspectorShell.h"
#include "inspector/list.h"

#include "controls/CommentClass.h"
#include "controls/EinfoeRectangle.h"
#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "inspector/ItemSet.h"
#include "inspector/RenameRowViews.h"
#include "inspector/XZelmoArray.h"
#include "desktop/ApplicationMenuBar.h"
#include "preview/TembryScrollCanvas2.h"
#include "resources/MenuItems.h"
#include "windows/WindowShell.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <exception>
#include <initializer_list>

namespace {

// Hands one kind of mouse event of a control to the window's handler and lets it go on.
class AreaMouseEvents : public QObject {
public:
    // The control becomes the QObject parent, so the filter is deleted together with it. That is
    // why connectPreview and connectAreaBindings can create one with new and keep no pointer.
    AreaMouseEvents(QWidget* control, QEvent::Type type, std::function<void(QMouseEvent*)> handler)
        : QObject(control)
        , m_type(type)
        , m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    // The handler runs before the control sees the event. The base implementation returns false,
    // so the control then gets the event as usual, even when the handler threw. Exceptions end
    // here because Qt does not support throwing through its event dispatch.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        try {
            if (event->type() == m_type)
                m_handler(static_cast<QMouseEvent*>(event));
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("list.AreaMouseEvents"));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void(QMouseEvent*)> m_handler;
};

// Takes functions that look an item up, not the actions themselves, so nothing is looked up until
// the menu bar is known to exist. An item whose function answers null is skipped.
void enableEditItems(std::initializer_list<QAction* (*)()> items, bool on)
{
    if (!ApplicationMenuBar::get())
        return;   // no menu bar to show it in yet
    for (QAction* (*item)() : items) {
        if (QAction* action = item())
            action->setEnabled(on);
    }
}

QPoint positionOf(const QMouseEvent* event)
{
    // The position is relative to the control that receives the event, not to the main window, and
    // is rounded to whole pixels.
    return event->position().toPoint();
}

}

// The info list and its edit field.

bool list::t1_EsetTexttoexternal(const QString& text, int row, bool replace)
{
    try {
        // qobject_cast answers null both for a missing control and for one of another class.
        // Either way the value is not taken and the caller gets false.
        auto* field = qobject_cast<InfoEF*>(m_infoes);
        return field && field->takePickedValue(m_t1, text, row, replace);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.t1_EsetTexttoexternal"));
        return false;
    }
}

void list::t1_EHideEditfield()
{
    infoes_hide();
}

bool list::infoes_MouseDown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    Mfocus();
    return false;
}

// The image, text, comment and hex views.

void list::c1_Open()
{
    if (auto* view = qobject_cast<TembryScrollCanvas2*>(m_c1)) {
        view->setHasZoomViewer(true);
        view->setCanMoveImagewithoutSpace(true);
    }
}

// The result plays no part in the binding made by connectAreaBindings: the filter there drops it,
// and the view gets the press in any case.
bool list::c1_MouseDown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    // A text or comment field being edited loses the focus, and so ends its edit.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    return true;
}

bool list::editT_MouseDown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    Mfocus();
    return false;
}

// Enables copy and select all, but not cut and paste, which clipT_GotFocus adds for its field.
// editT_LostFocus must name the same items as this method, or one would stay enabled after the
// focus has gone.
void list::editT_GotFocus()
{
    try {
        enableEditItems({&::editcopy, &::editselectall}, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.editT_GotFocus"));
    }
}

void list::editT_LostFocus()
{
    try {
        enableEditItems({&::editcopy, &::editselectall}, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.editT_LostFocus"));
    }
}

void list::clipT_GotFocus()
{
    try {
        enableEditItems({&::editcopy, &::editselectall, &::editcut, &::editpaste}, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.clipT_GotFocus"));
    }
}

// Keys of all the fields arrive here with the field's position in m_HexHf. Only a tab (character
// 9) from field 3 has an effect. The result is false in every case, including after the focus has
// moved.
bool list::HexHf_keydown(int index, const QString& key)
{
    // Tab in the find-text field leads back to the go-to field.
    if (index == 3 && key == QString(QChar(9))) {
        QWidget* target = m_HexHf[1];
        // A TexteditClass wraps the widget that does the editing, so the focus has to go to its
        // editor. A control of another class takes the focus itself, and a missing one leaves it
        // where it is.
        if (auto* field = qobject_cast<TexteditClass*>(target))
            target = field->editor();
        if (target)
            target->setFocus(Qt::TabFocusReason);
    }
    return false;
}

// Binds the controls of one preview, so they must have been made before the call. Each call for
// the text view creates new mouse filters: calling it twice for the same controls would run their
// move handlers twice per event.
void list::connectPreview(Preview preview)
{
    // A container's controls follow its size, as they followed its stand-in's.
    switch (preview) {
    case Preview::HexView:
        for (int i = 0; i < int(m_HexHf.size()); ++i) {
            // The index is captured by value because the loop variable is gone by the time a key
            // arrives. Controls that are null or of another class are passed over.
            if (auto* field = qobject_cast<TexteditClass*>(m_HexHf[std::size_t(i)]))
                field->onKeydown = [this, i](const QString& key) { return HexHf_keydown(i, key); };
        }
        if (m_Hexh)
            m_Hexh->installEventFilter(this);
        break;
    case Preview::TextView:
        if (m_Tbar) {
            m_Tbar->installEventFilter(this);
            // Unless mouse tracking is on for the widget, Qt sends move events only while a button
            // is held. Nothing here turns tracking on.
            new AreaMouseEvents(m_Tbar, QEvent::MouseMove, [this](QMouseEvent* event) {
                Tbar_MouseMove(positionOf(event).x(), positionOf(event).y());
            });
        }
        if (m_wasteR) {
            new AreaMouseEvents(m_wasteR, QEvent::MouseMove, [this](QMouseEvent* event) {
                wasteR_MouseMove(positionOf(event).x(), positionOf(event).y());
            });
        }
        break;
    case Preview::None:
        break;
    }
}

void list::Tbar_MouseMove(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    globalrunning::ccc(QStringLiteral(" tbar move"));   // written only with debug output on
}

void list::wasteR_MouseMove(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    globalrunning::ccc(QStringLiteral(" waster move"));
}

// The name row.

XZelmoArray* list::currentSingleItemSet() const
{
    // Answers null when there is no set, when it is empty or when Realgroupinfo() is true, so
    // callers must test the result. The count is not checked against one: a larger set passes if
    // Realgroupinfo() is false.
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set || set->count() == 0 || set->Realgroupinfo())
        return nullptr;
    return set;
}

// Answers the selected part of the name while the field is open, and an empty string when it is
// closed, missing or not a NameEditing.
QString list::XXRenaPop_EgetString()
{
    const auto* field = dynamic_cast<const NameEditing*>(m_rena);
    if (!m_rena || m_rena->isHidden() || !field)
        return {};
    return field->SelText();
}

// Works in two ways. With the name field open, s replaces its selection. With it closed, the field
// is opened in place of m_renacanvas and s is handed to setStringPart, provided there is a current
// set whose item is not locked. The result is false on every path, so it does not tell whether the
// text was taken.
bool list::XXRenaPop_EsetString(const QString& s)
{
    try {
        auto* field = dynamic_cast<NameEditing*>(m_rena);
        if (!field)
            return false;
        if (!m_rena->isHidden()) {
            field->replaceSelection(s);
            return false;
        }
        XZelmoArray* set = currentSingleItemSet();
        if (!set)
            return false;
        // Tested before anything is hidden or shown, so a locked item leaves the name row as it
        // was and only beeps.
        if (set->currF().Locked()) {
            WindowShell::current().beep();
            return false;
        }
        if (m_renacanvas)
            m_renacanvas->hide();
        m_rena->show();
        field->setStringPart(s);
        m_rena->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.XXRenaPop_EsetString"));
    }
    return false;
}

QString list::XXRenaPop_EgetName()
{
    XZelmoArray* set = currentSingleItemSet();
    return set ? set->currDisplayname() : QString();
}

QString list::XXRenaPop_EgetNameWoSuffix()
{
    XZelmoArray* set = currentSingleItemSet();
    if (!set)
        return {};
    // currName fills both strings, so the suffix needs a place to go although it is dropped here.
    QString name;
    QString suffix;
    set->currName(name, suffix);
    return name;
}

void list::XXRenaPop_Ereloaditem()
{
    InspectorShell::current().MShowItemReload(QStringLiteral("kRperm"));
}

bool list::XXRenaPop_Renastate()
{
    // isHidden() looks at the field's own state, not at its parents'. The answer therefore stays
    // true while the field is open inside a window that is itself not visible.
    return m_rena && !m_rena->isHidden();
}

void list::rena_open()
{
    // Moves the name field directly under the window. Qt hides a widget when its parent changes
    // and moves it to the origin, so the frame is saved first and set again afterwards. The field
    // then stays hidden until XXRenaPop_EsetString shows it. With the parent already right,
    // nothing happens, so an open field is not closed by a further call.
    if (m_rena && m_rena->parentWidget() != this) {
        const QRect frame = m_rena->geometry();
        m_rena->setParent(this);
        m_rena->setGeometry(frame);
    }
}

// Connects the controls that exist at the time of the call; one that is missing or of another
// class is skipped, so the areas must be built first. The callbacks hold a bare pointer to the
// window, which therefore has to live as long as they can be called.
void list::connectAreaBindings()
{
    if (m_t1) {
        m_t1->EHideEditfield = [this] { t1_EHideEditfield(); };
        m_t1->EsetTexttoexternal = [this](const QString& text, int row, bool replace) {
            return t1_EsetTexttoexternal(text, row, replace);
        };
    }
    if (auto* field = qobject_cast<TexteditClass*>(m_infoes))
        field->onMouseDown = [this](int x, int y) { return infoes_MouseDown(x, y); };

    // The view's set-up lets the window set its properties, then binds the scroll bars.
    if (auto* view = qobject_cast<TembryScrollCanvas2*>(m_c1)) {
        // Connected before Open() is called, so that c1_Open is already in place for a signal sent
        // during that call. With the view as context object, the connection ends when the view is
        // deleted.
        QObject::connect(view, &TembryScrollCanvas2::open, view, [this] { c1_Open(); });
        view->Open();
    } else {
        c1_Open();
    }
    if (m_c1) {
        new AreaMouseEvents(m_c1, QEvent::MouseButtonPress, [this](QMouseEvent* event) {
            // The contextual click is the view's own menu.
            const bool contextual = event->button() == Qt::RightButton
                || (event->modifiers() & Qt::MetaModifier);
            // On macOS, Qt reports the Control key as MetaModifier, so a Control-click counts as
            // contextual like a right click. Such a press does not reach c1_MouseDown, and a field
            // being edited keeps its focus.
            if (!contextual)
                c1_MouseDown(positionOf(event).x(), positionOf(event).y());
        });
    }
    if (auto* field = qobject_cast<TexteditClass*>(m_editT)) {
        field->onMouseDown = [this](int x, int y) { return editT_MouseDown(x, y); };
        connect(field, &TexteditClass::Gotfocus, this, [this] { editT_GotFocus(); });
        connect(field, &TexteditClass::LostFocus, this, [this] { editT_LostFocus(); });
    }
    if (m_clipT)
        connect(m_clipT, &TexteditClass::Gotfocus, this, [this] { clipT_GotFocus(); });

    rena_open();
    if (auto* popup = dynamic_cast<RenamePopup*>(m_XXRenaPop)) {
        popup->Renastate = [this] { return XXRenaPop_Renastate(); };
        popup->EgetString = [this] { return XXRenaPop_EgetString(); };
        popup->EsetString = [this](const QString& s) { return XXRenaPop_EsetString(s); };
        popup->EgetName = [this] { return XXRenaPop_EgetName(); };
        popup->EgetNameWoSuffix = [this] { return XXRenaPop_EgetNameWoSuffix(); };
        popup->Ereloaditem = [this] { XXRenaPop_Ereloaditem(); };
    }
}
