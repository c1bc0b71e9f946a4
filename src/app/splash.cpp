/*
 * Shows the about box and keeps its credits moving. The constructor lays out labels and canvases,
 * has version_Open cut the version out of the program's own record, and starts a timer whose
 * action asks the credits canvas to update. showasInfo sets isinfoscreen; with it set, a press on
 * the background or a cancel key closes the box, without it neither does. The maker's link is a
 * plain label: eventFilter turns its mouse events into colour changes and the opening of
 * makerAddress.
 */
#include "app/splash.h"

#include "app/Vers.h"
#include "controls/APPLIconCanvas.h"
#include "controls/autoscrollcanvas.h"
#include "foundation/Exc.h"
#include "multimedia/SystemBeep.h"
#include "platform/Timer.h"
#include "desktop/WebBrowser.h"
#include "settings/Masse.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace {

// Turns null when closing deletes the box, so get() then builds a new one.
QPointer<splash> theAboutBox;

constexpr int kScrollPeriod = 10;   // milliseconds per step of the credits
constexpr int kScrollPause = 40;

QLabel* label(QWidget* parent, const QString& text, QRect place, int size, bool bold = false)
{
    auto* widget = new QLabel(text, parent);
    QFont font = QGuiApplication::font();
    font.setPixelSize(size);
    font.setBold(bold);
    widget->setFont(font);
    widget->setGeometry(place);
    return widget;
}

const QString kRightsNotice = QStringLiteral("\u00A9 2026");

}

splash::splash()
    : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("splash"));
    setFixedSize(306, 226);
    // Needs the fixed size set above, since rect() supplies half the width and height.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    StaticText3 = label(this, QStringLiteral("Pendrimory"), {14, 13, 197, 25}, 20, true);
    version = label(this, QStringLiteral("Version 1.0"), {15, 58, 175, 15}, 11);
    c = new autoscrollcanvas(this);
    c->setGeometry(11, 85, 200, 71);
    c->events.open = [this] { c_Open(); };
    Canvas1 = new APPLIconCanvas(this);
    Canvas1->setGeometry(231, 16, 64, 64);
    Canvas1->setIcontype(QStringLiteral("APPL"));
    StaticText2 = label(this, kRightsNotice, {15, 168, 48, 14}, 11);
    StaticText1 = label(this, QStringLiteral("Ostrel Software"), {67, 168, 90, 14}, 11);
    QFont underlined = StaticText1->font();
    underlined.setUnderline(true);
    StaticText1->setFont(underlined);
    StaticText1->setAttribute(Qt::WA_Hover);
    // QLabel has no clicked signal, so its mouse events are caught in eventFilter.
    StaticText1->installEventFilter(this);

    version_Open();
    // Comes after both canvases exist and c has its open handler.
    Canvas::openAll(this);

    textscrolltimer = new Timer(this);
    textscrolltimer->setPeriod(kScrollPeriod);
    textscrolltimer->onAction = [this] { textscrolltimer_Action(); };
    textscrolltimer->setMode(Timer::ModeMultiple);
}

splash::~splash() = default;

splash* splash::get()
{
    if (!theAboutBox)
        theAboutBox = new splash();
    return theAboutBox;
}

void splash::showasInfo()
{
    isinfoscreen = true;
    show();
    raise();
    activateWindow();
}

void splash::version_Open()
{
    // "Version" and the long version text from just after the name up to its first ")".
    const QString v = Vers(1).VersionMessage;
    const int p = v.indexOf(Masse::EmyName);
    // Name not found: the label keeps the text given in the constructor.
    if (p < 0)
        return;
    const int a = p + static_cast<int>(Masse::EmyName.size());
    const int b = v.indexOf(QLatin1Char(')'));
    // With a four-letter name in "Abcd 1.2 (b3) x", a is 4 and b is 12, so the 9 characters " 1.2
    // (b3)" are taken and the label reads "Version 1.2 (b3)". With no ")" at all, or with the
    // first one before the end of the name, the whole rest of the text is taken.
    const int length = b >= a ? b - a + 1 : static_cast<int>(v.size()) - a;
    version->setText(QStringLiteral("Version") + v.mid(a, length));
}

QString splash::displaymessage()
{
    const QStringList lines = {
        kRightsNotice + QStringLiteral(" Ostrel Software"),
        QString(),
        QString(),
        QString(),
        QString(),
        QStringLiteral("Thanks to:"),
        QStringLiteral("the Qt Project"),
        QStringLiteral("the freedesktop.org contributors"),
        QStringLiteral("the X.Org Foundation"),
        QStringLiteral("the Debian maintainers"),
        QStringLiteral("the GoogleTest authors"),
        QStringLiteral("every photographer who tested it"),
        QString(),
        QString(),
        QStringLiteral("Parts of the software:"),
        QStringLiteral("Qt 6 \u00A9 1995-2026 The Qt Company Ltd."),
        QStringLiteral("libxcb \u00A9 2001-2006 Bart Massey, Jamey Sharp and Josh Triplett"),
        QStringLiteral("xcb-util-keysyms \u00A9 2008 Ian Osgood"),
        QStringLiteral("GNU C Library \u00A9 1991-2026 Free Software Foundation, Inc."),
        QStringLiteral("GNU C++ Library \u00A9 1997-2026 Free Software Foundation, Inc."),
        QString(),
        QStringLiteral("Apple, Mac, Macintosh, OS X and Quicktime"),
        QStringLiteral("are registered Trademarks of Apple Inc."),
        QStringLiteral("This product includes software developed by the University of California, Berkeley and its contributors"),
    };
    QString text;
    // Every line, the last included, ends with a carriage return; the empty entries become blank
    // lines that space the credits.
    for (const QString& line : lines)
        text += line + QLatin1Char('\r');
    return text;
}

void splash::c_Open()
{
    c->setWaittime(kScrollPause);
    c->setS(displaymessage());
}

void splash::textscrolltimer_Action()
{
    c->update();
}

void splash::setLinkColour(const QColor& colour)
{
    // WindowText is the role a QLabel paints its text in; the other roles keep their values.
    QPalette palette = StaticText1->palette();
    palette.setColor(QPalette::WindowText, colour);
    StaticText1->setPalette(palette);
}

void splash::StaticText1_MouseEnter() { setLinkColour(QColor(0, 255, 74)); }
void splash::StaticText1_MouseExit() { setLinkColour(Qt::black); }
void splash::StaticText1_MouseDown() { setLinkColour(QColor(100, 100, 100)); }

void splash::StaticText1_MouseUp()
{
    // An empty address stops the test before the browser is asked. A failed open beeps as well.
    // The pressed colour stays until the pointer next enters or leaves.
    if (makerAddress.isEmpty() || !WebBrowser::current().open(makerAddress))
        SystemBeep::current().beep();
}

bool splash::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != StaticText1)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        StaticText1_MouseEnter();
        break;
    case QEvent::Leave:
        StaticText1_MouseExit();
        break;
    case QEvent::MouseButtonPress:
        StaticText1_MouseDown();
        // Consuming the press also keeps it from passing to the parent, where mousePressEvent
        // would close the about box before the release could open the link.
        return true;   // the release comes to the label wherever it happens
    case QEvent::MouseButtonRelease:
        StaticText1_MouseUp();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void splash::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (isinfoscreen)
        close();
}

// Opened as the about box, it closes with the keys that cancel, as with a click.
void splash::keyPressEvent(QKeyEvent* event)
{
    // Escape, or Control with the period key; further modifiers held with Control make no
    // difference.
    const bool cancel = event->key() == Qt::Key_Escape
                        || (event->key() == Qt::Key_Period && event->modifiers().testFlag(Qt::ControlModifier));
    if (!cancel || !isinfoscreen) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    close();
}
