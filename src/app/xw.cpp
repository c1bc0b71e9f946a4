/*
 * Drives a tool window for watching the running program from inside. get() creates the single
 * window and connects it to the trace, build() lays out the controls, and the first showEvent
 * starts Timer1, which refreshes the memory and object figures. Single objects are looked up
 * through RuntimeObjects, one at a time into qqq or as a list into lb. Buttons that act on other
 * views go through the hooks in targets: bound() wraps a hook into a call without arguments, and
 * runOnTarget makes that call and reports its failure.
 */
#include "app/xw.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListboxModul.h"
#include "multimedia/Canvas.h"
#include "platform/RuntimeObjects.h"
#include "multimedia/SystemBeep.h"
#include "platform/Timer.h"
#include "prefs/TembryPrefs.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowModul.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Becomes null when closing deletes the window. exists() then answers false, and get() builds a
// new console.
QPointer<xw> theConsole;

constexpr int kFillRows = 301;   // rows 0 to 300, whatever the number of live objects

// Sizes are in pixels because the controls are placed by fixed pixel coordinates; point sizes
// would grow or shrink with the screen's resolution.
QFont systemFont(int size)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    return font;
}

QFont genevaFont()
{
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(9);
    return font;
}

// Hands back the widget in its own type, so creating, placing and storing it fit in one
// expression.
template <typename Widget>
Widget* place(Widget* widget, int left, int top, int width, int height, const QFont& font)
{
    widget->setGeometry(left, top, width, height);
    widget->setFont(font);
    return widget;
}

QPushButton* pushButton(QWidget* parent, const QString& caption, QRect r, const QFont& font)
{
    return place(new QPushButton(caption, parent), r.x(), r.y(), r.width(), r.height(), font);
}

QToolButton* bevelButton(QWidget* parent, const QString& caption, QRect r, const QFont& font)
{
    auto* button = place(new QToolButton(parent), r.x(), r.y(), r.width(), r.height(), font);
    button->setText(caption);
    return button;
}

// The field starts with a single space, not empty. integerOf trims it, so an untouched field
// counts as 0.
QLineEdit* smallField(QWidget* parent, QRect r)
{
    auto* field = place(new QLineEdit(QStringLiteral(" "), parent), r.x(), r.y(), r.width(), r.height(),
                        genevaFont());
    QPalette white = field->palette();
    white.setColor(QPalette::Base, Qt::white);
    field->setPalette(white);
    return field;
}

// At least as wide as its text in its font.
QLabel* label(QWidget* parent, const QString& text, QRect r, const QFont& font)
{
    const int width = std::max(r.width(), QFontMetrics(font).horizontalAdvance(text));
    return place(new QLabel(text, parent), r.x(), r.y(), width, r.height(), font);
}

// Kilobytes as a decimal number, not rounded to whole kilobytes.
QString kilobytes(qint64 bytes)
{
    // 1536 bytes give "1.50".
    return QString::number(static_cast<double>(bytes) / 1024.0, 'f', 2);
}

// The "###,###,###,###" pattern: groups of three digits.
QString grouped(quint64 value)
{
    QString digits = QString::number(value);
    // Works from the right, so a comma already inserted does not shift the places still to come.
    // 1234567 gets its first comma at 4, "1234,567", and the next at 1, "1,234,567". Three digits
    // or fewer start with i at 0 or below and stay as they are.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// The integer part of a field's number; text that is no number counts as 0.
int integerOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? static_cast<int>(value) : 0;
}

// Takes the trace by value, so turning its carriage returns into line feeds leaves the caller's
// text as it was.
QString displayed(QString trace)
{
    return trace.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}

xw::xw()
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("E"));
    resize(386, 506);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xAF, 0xFF, 0xC8));
    setPalette(background);
    build();
}

xw::~xw() = default;

xw* xw::get()
{
    if (!theConsole) {
        theConsole = new xw();
        // Captures no window and asks get() each time, because the console open now may be closed
        // and deleted before the next trace arrives. In that case the trace opens a new one.
        globalrunning::showTraceInConsole = [](const QString& trace) {
            xw* console = xw::get();
            console->xt->setPlainText(displayed(trace));
            console->show();
        };
    }
    return theConsole;
}

bool xw::exists()
{
    return !theConsole.isNull();
}

// Runs once, from the constructor, and sets the member pointers that the actions use without a
// null check. A control that an action reads or writes has to be created here, before Timer1 can
// fire.
void xw::build()
{
    const QFont system12 = systemFont(12);
    const QFont system11 = systemFont(11);
    const QFont system10 = systemFont(10);
    const QFont geneva = genevaFont();

    StaticText4 = label(this, QStringLiteral("Label:"), {2, 2, 169, 29}, systemFont(18));
    StaticText4->setStyleSheet(QStringLiteral("color: #FF1218"));
    auto* PushButton18 = pushButton(this, QStringLiteral("w-refresg"), {16, 6, 63, 20}, system12);
    auto* PushButton10 = pushButton(this, QStringLiteral("update"), {84, 6, 63, 20}, system12);
    auto* PushButton15 = pushButton(this, QStringLiteral("update"), {159, 6, 63, 20}, system12);
    auto* PushButton11 = pushButton(this, QStringLiteral("update"), {242, 9, 63, 20}, system12);
    auto* PushButton12 = pushButton(this, QStringLiteral("update"), {317, 9, 63, 20}, system12);

    TabPanel1 = place(new QTabWidget(this), 0, 32, 379, 277, system12);
    auto* tab1 = new QWidget;
    auto* tab2 = new QWidget;
    TabPanel1->addTab(tab1, QString(2, QChar(0x2022)) + QStringLiteral("main"));
    TabPanel1->addTab(tab2, QStringLiteral("second"));
    // The controls' places are given in window coordinates; the pages start below the tabs.
    const QPoint page = TabPanel1->pos() + QPoint(0, TabPanel1->tabBar()->sizeHint().height());
    // Expects a widget still at its window coordinates and must run once for each: a second call
    // would subtract the page's origin again. With the page starting at y 56, a button at y 269
    // lands at 213.
    auto onPage = [page](QWidget* widget) { widget->move(widget->pos() - page); };

    xt = place(new QTextEdit(tab1), 2, 34, 344, 247, system11);
    xt->setReadOnly(true);
    xt->setUndoRedoEnabled(false);
    onPage(xt);
    auto* PushButton6 = pushButton(tab1, QStringLiteral("open wins"), {4, 269, 159, 16}, geneva);
    onPage(PushButton6);
    auto* PushButton1 = pushButton(tab1, QStringLiteral("delete"), {247, 268, 58, 19}, geneva);
    onPage(PushButton1);
    lb = place(new QTreeWidget(tab2), 4, 35, 261, 254, system12);
    lb->setColumnCount(3);
    lb->setRootIsDecorated(false);
    lb->setColumnWidth(0, 90);
    lb->setColumnWidth(1, 110);
    lb->setColumnWidth(2, 50);
    onPage(lb);
    auto* BevelButton10 = bevelButton(tab2, QStringLiteral("fill"), {271, 35, 37, 38}, system12);
    onPage(BevelButton10);
    auto* BevelButton11 = bevelButton(tab2, QStringLiteral("emp"), {271, 85, 37, 38}, system12);
    onPage(BevelButton11);
    auto* BevelButton9 = bevelButton(tab2, QStringLiteral("-1"), {271, 263, 37, 22}, system12);
    onPage(BevelButton9);

    auto* PushButton13 = pushButton(this, QStringLiteral("Untitled"), {209, 303, 69, 20}, system11);
    auto* PushButton7 = pushButton(this, QStringLiteral("volumes"), {2, 305, 58, 19}, geneva);
    auto* PushButton14 = pushButton(this, QStringLiteral("Untitled"), {122, 308, 69, 20}, system11);
    auto* PushButton17 = pushButton(this, QStringLiteral("Untitled"), {310, 312, 69, 20}, system11);
    auto* PushButton19 = pushButton(this, QStringLiteral("Untitled"), {314, 334, 69, 20}, system11);
    auto* PushButton9 = pushButton(this, QStringLiteral("focus"), {7, 336, 58, 19}, geneva);
    auto* PushButton8 = pushButton(this, QStringLiteral("calclast"), {256, 361, 63, 27}, system12);
    // The counters' labels take the room their texts need; the fields beside them give it up.
    const QLabel* memUsed = label(this, QStringLiteral("mem used"), {0, 394, 40, 20}, geneva);
    const QLabel* freeMem = label(this, QStringLiteral("freemem"), {0, 409, 40, 20}, geneva);
    const QLabel* objects = label(this, QStringLiteral("objects"), {2, 426, 40, 20}, geneva);
    // The left edge shared by the fields, pushed right by the widest label. If "mem used" needs 52
    // pixels, 0 + 52 + 4 makes it 56, and xt2 is 114 - 56 = 58 wide, so its right edge stays at
    // 114. The result is at least 46, from the "objects" label at x 2 with its minimum width of
    // 40.
    int fields = 45;
    for (const QLabel* counter : {memUsed, freeMem, objects})
        fields = std::max(fields, counter->x() + counter->width() + 4);
    xt2 = smallField(this, {fields, 398, 114 - fields, 13});
    qqq = place(new QTextEdit(this), 191, 400, 146, 88, systemFont(12));
    auto* PushButton3 = pushButton(this, QStringLiteral("calclast"), {122, 402, 63, 27}, system12);
    s = smallField(this, {fields, 412, 114 - fields, 13});
    EditField1 = smallField(this, {fields, 428, 112 - fields, 13});
    auto* PushButton4 = pushButton(this, QStringLiteral("up"), {125, 435, 39, 16}, system12);
    EditField5 = smallField(this, {fields + 1, 446, 112 - fields, 13});
    auto* PushButton5 = pushButton(this, QStringLiteral("d"), {124, 457, 39, 16}, system12);
    auto* BevelButton1 = bevelButton(this, QStringLiteral("Prefs sichern"), {0, 491, 79, 19}, system10);
    bevelButton(this, QStringLiteral("filetypes"), {84, 491, 79, 19}, system10);
    BevelButton3 = bevelButton(this, QStringLiteral("stop log"), {166, 491, 79, 19}, system10);
    BevelButton3->setCheckable(false);
    pushButton(this, QStringLiteral("raw"), {346, 491, 37, 14}, geneva);
    auto* xt3 = label(this, QStringLiteral("hgfhgf"), {8, 38, 174, 29}, system11);
    xt3->setStyleSheet(QStringLiteral("color: #CC0000"));
    smallField(this, {579, 296, 182, 294});                     // outside the window, no role
    auto* Canvas3 = new Canvas(this);
    Canvas3->setGeometry(567, 528, 124, 75);
    Canvas3->setAcceptDrops(true);

    // Gets its period and action here but does not run until showEvent sets its mode.
    Timer1 = new Timer(this);
    Timer1->setPeriod(1000);
    Timer1->onAction = [this] { Timer1_Action(); };

    // The local button pointers end with this function; the buttons live on, owned by their parent
    // widgets, and reach the actions through these connections.
    connect(PushButton18, &QPushButton::clicked, this, &xw::PushButton18_Action);
    connect(PushButton10, &QPushButton::clicked, this, &xw::PushButton10_Action);
    connect(PushButton15, &QPushButton::clicked, this, &xw::PushButton15_Action);
    connect(PushButton11, &QPushButton::clicked, this, &xw::PushButton11_Action);
    connect(PushButton12, &QPushButton::clicked, this, &xw::PushButton12_Action);
    connect(PushButton1, &QPushButton::clicked, this, &xw::PushButton1_Action);
    connect(BevelButton10, &QToolButton::clicked, this, &xw::BevelButton10_Action);
    connect(BevelButton11, &QToolButton::clicked, this, &xw::BevelButton11_Action);
    connect(BevelButton9, &QToolButton::clicked, this, &xw::BevelButton9_Action);
    connect(PushButton13, &QPushButton::clicked, this, &xw::PushButton13_Action);
    connect(PushButton7, &QPushButton::clicked, this, &xw::PushButton7_Action);
    connect(PushButton14, &QPushButton::clicked, this, &xw::PushButton14_Action);
    connect(PushButton17, &QPushButton::clicked, this, &xw::PushButton17_Action);
    connect(PushButton19, &QPushButton::clicked, this, &xw::PushButton19_Action);
    connect(PushButton9, &QPushButton::clicked, this, &xw::PushButton9_Action);
    connect(PushButton8, &QPushButton::clicked, this, &xw::PushButton8_Action);
    connect(PushButton3, &QPushButton::clicked, this, &xw::PushButton3_Action);
    connect(PushButton4, &QPushButton::clicked, this, &xw::PushButton4_Action);
    connect(PushButton5, &QPushButton::clicked, this, &xw::PushButton5_Action);
    connect(BevelButton1, &QToolButton::clicked, this, &xw::BevelButton1_Action);
    connect(BevelButton3, &QToolButton::clicked, this, &xw::BevelButton3_Action);
}

void xw::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // What follows belongs to the first showing only. Later ones, such as those a trace causes,
    // keep the place the user has moved the window to and leave mmrun as it is.
    if (m_opened)
        return;
    m_opened = true;
    int screenHeight = 0;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screenHeight = screen->geometry().height();
    // At its initial height of 506 on a screen 1080 high, the window goes to y 1080 - 506 - 80 =
    // 494.
    move(15, screenHeight - height() - 80);
    Timer1->setMode(Timer::ModeMultiple);
    globalrunning::mmrun = true;
}

void xw::showmem()
{
    xt2->setText(kilobytes(RuntimeObjects::bytesInUse()));
    // repaint() draws at once, so the figure appears even if the event loop is not reached for a
    // while.
    xt2->repaint();
    s->setText(kilobytes(RuntimeObjects::freeBytes()));
    s->repaint();
}

void xw::Timer1_Action()
{
    try {
        // Exceptions are caught here because they must not travel out through Qt's event loop.
        showmem();
        const int objects = RuntimeObjects::liveObjectCount();
        EditField1->setText(QString::number(objects));
        StaticText4->setText(QString::number(objects));
    } catch (...) {
        Exc::MR(std::current_exception(), "xw.Timer1");
    }
}

void xw::calcobjects()
{
    try {
        const RuntimeObjects::ObjectInfo info = RuntimeObjects::object(integerOf(EditField5->text()));
        // The captions run straight into the values: id 12, class Canvas and 3 references give the
        // lines "ID12", "classCanvas" and "refs3".
        qqq->setPlainText(QStringLiteral("ID") + QString::number(info.id) + QLatin1Char('\n')
                          + QStringLiteral("class") + info.className + QLatin1Char('\n')
                          + QStringLiteral("refs") + QString::number(info.references));
    } catch (...) {
        Exc::MR(std::current_exception(), "xw.calcobjects");
    }
}

// Writes the new number back to EditField5 first, because calcobjects reads it from there. With
// "7" in the field, delta 1 shows object 8; an untouched field counts as 0, so the same step shows
// object 1. With fromZero the field's text and delta are both ignored.
void xw::inspect(int delta, bool fromZero)
{
    EditField5->setText(QString::number(fromZero ? 0 : integerOf(EditField5->text()) + delta));
    calcobjects();
}

void xw::PushButton3_Action() { inspect(0, true); }
void xw::PushButton4_Action() { inspect(1, false); }
void xw::PushButton5_Action() { inspect(-1, false); }

void xw::BevelButton10_Action()
{
    try {
        // Counted before the list is refilled, so the number shown belongs to the state at the
        // click.
        const int last = RuntimeObjects::liveObjectCount() - 1;
        lb->clear();
        for (int i = 0; i < kFillRows; ++i) {
            const RuntimeObjects::ObjectInfo info = RuntimeObjects::object(i);
            // The constructor appends the item to lb, which owns it from then on; clear() deletes
            // it. If a lookup throws, the rows added so far stay and the label is not updated.
            new QTreeWidgetItem(lb, {grouped(info.id), info.className, QString::number(info.references)});
        }
        // Shares the label with Timer1, whose next tick replaces this last index by the object
        // count: 250 objects show 249 here, then 250.
        StaticText4->setText(QString::number(last));
    } catch (...) {
        Exc::MR(std::current_exception(), "xw.BevelButton10");
    }
}

void xw::BevelButton11_Action() { lb->clear(); }

void xw::BevelButton9_Action()
{
    // Section -1 stands for no column in Qt, so the header marks none as sorted.
    lb->header()->setSortIndicator(-1, Qt::AscendingOrder);
}

void xw::PushButton1_Action()
{
    // xt holds its own copy of the text, so the global and the view have to be emptied separately.
    globalrunning::TTTT.clear();
    xt->clear();
}

void xw::BevelButton3_Action()
{
    // mmrun is the whole state of this switch: the button is not checkable, and its caption stays
    // the same either way.
    globalrunning::mmrun = !globalrunning::mmrun;
}

void xw::BevelButton1_Action()
{
    if (!TembryPrefs().AMwritePrefsFile())
        SystemBeep::current().beep();
}

void xw::PushButton9_Action()
{
    QWidget* focus = WindowModul::GetUserFocusWindowTB();
    // Without a focus window xt keeps what it shows. Otherwise the title and position replace it,
    // for example "Info 15 494".
    if (focus == nullptr)
        return;
    xt->setPlainText(focus->windowTitle() + QLatin1Char(' ') + QString::number(focus->x())
                     + QLatin1Char(' ') + QString::number(focus->y()));
}

void xw::PushButton11_Action()
{
    TBMacWindows::MsetAllWinsToFloatInFinder(true, true);
}

void xw::PushButton12_Action()
{
    // The value is reported before and after the change; 55 stays in force afterwards.
    globalrunning::ccc(QString::number(InfoListboxModul::EEinfoRowHeight2));
    InfoListboxModul::EEinfoRowHeight2 = 55;
    globalrunning::ccc(QString::number(InfoListboxModul::EEinfoRowHeight2));
}

// A hook that is not installed, or whose window or view is not open, only beeps.
void xw::runOnTarget(const std::function<bool()>& action, const char* tag)
{
    // A false result only beeps, while an exception is also reported under the tag, which
    // therefore has to name the calling button.
    try {
        if (!action())
            SystemBeep::current().beep();
    } catch (...) {
        Exc::MR(std::current_exception(), QString::fromLatin1(tag));
        SystemBeep::current().beep();
    }
}

namespace {

// The lambda holds its own copy of the hook, so replacing the one in targets during the call does
// not pull it away. An empty std::function would throw when called; testing it first turns that
// case into false, and so into a beep.
std::function<bool()> bound(const std::function<bool(int)>& hook, int value)
{
    return [hook, value] { return hook && hook(value); };
}

std::function<bool()> bound(const std::function<bool()>& hook)
{
    return [hook] { return hook && hook(); };
}

}

// targets is read at the click, not when the window is built, so hooks installed or changed later
// take effect.
void xw::PushButton18_Action() { runOnTarget(bound(targets.redrawMainRTF), "xw.PushButton18"); }
void xw::PushButton10_Action() { runOnTarget(bound(targets.setMainRTFHeight, 50), "xw.PushButton10"); }
void xw::PushButton15_Action() { runOnTarget(bound(targets.setMainPlainTextHeight, 50), "xw.PushButton15"); }
void xw::PushButton13_Action() { runOnTarget(bound(targets.setRTFViewsTop, 500), "xw.PushButton13"); }
void xw::PushButton14_Action() { runOnTarget(bound(targets.setPlainTextViewsTop, -500), "xw.PushButton14"); }
void xw::PushButton17_Action() { runOnTarget(bound(targets.redrawQuickPreviewImage), "xw.PushButton17"); }
void xw::PushButton19_Action() { runOnTarget(bound(targets.redrawQuickPreview), "xw.PushButton19"); }
void xw::PushButton7_Action() { runOnTarget(bound(targets.volumeNameEqualcheck), "xw.PushButton7"); }

// Here qqq serves as input: type "24" and 24 is passed on. If it still holds the report from
// calcobjects, that text is no number and the hook receives 0.
void xw::PushButton8_Action()
{
    runOnTarget(bound(targets.setInfoListDefaultRowHeight, integerOf(qqq->toPlainText())), "xw.PushButton8");
}
