/*
 * Shows the floating magnifier for a picture view: an info canvas, the enlarged part, the position
 * and the factor. showinfo ties the window to its view, places it and starts watching for mouse
 * presses in the view's window. The buttons change the shared settings in PPictureClassGlobals;
 * those for factor and size then ask the view for an update, and set() puts the data it is handed
 * into the controls. Mouse presses are passed to the view as iwin_close, and closeEvent cuts the
 * ties to the view before telling it. The last size is kept in imageinfoModul for the next window.
 */
#include "preview/IMageinfoWin.h"

#include "controls/TTBevelbutton.h"
#include "foundation/Exc.h"
#include "preview/ImageInfoCanvas.h"
#include "preview/ImageInfoClient.h"
#include "preview/LiveMagni.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/imageinfoModul.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowGroups.h"
#include "windows/WindowModul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

carbonWinEv::carbonWinEv(ImageInfoClient* ssc, QWidget* window, QObject* parent)
    : QObject(parent)
    , m_ssc(ssc)
    , m_window(window)
{
    // Installed on the application, since a filter on the window alone would miss presses
    // delivered to its child widgets. Qt drops the filter when this object is destroyed.
    qApp->installEventFilter(this);
}

bool carbonWinEv::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !m_ssc || !m_window)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Comparing top-level windows covers the children of the watched window and leaves presses
    // elsewhere alone. If the call ends in closeEvent, this object is deleted while still in this
    // method, so no member may be used after it.
    if (widget && widget->window() == m_window)
        m_ssc->iwin_close();
    // False lets the press go on to its widget, so the click that closes the magnifier still does
    // its normal work.
    return false;
}

namespace {

QFont captionFont(bool bold)
{
    QFont font = QApplication::font();
    font.setPixelSize(10);
    font.setBold(bold);
    return font;
}

// The parent owns the button. Without focus policy a click does not take the keyboard focus away.
template <typename Button>
Button* bevel(QWidget* parent, const QString& caption, bool toggle, bool bold)
{
    auto* button = new Button(parent);
    button->setText(caption);
    button->setCheckable(toggle);
    button->setChecked(false);
    button->setFont(captionFont(bold));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// One decimal, dropped when it is zero: 5 gives "x5", 2.5 gives "x2.5", and 2.04 rounds to "2.0"
// and gives "x2".
QString factorText(double factor)
{
    QString text = QString::number(factor, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return QStringLiteral("x") + text;
}

}

IMageinfoWin::IMageinfoWin(QWidget* viewWindow)
    : QWidget(viewWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                              | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle(QStringLiteral("Magnifier"));
    // Together with WindowDoesNotAcceptFocus this leaves the view's window active while the
    // magnifier appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(32000, 32000);
    resize(kWidth, kHeight);

    QFont small = QApplication::font();
    small.setPixelSize(11);
    m_pos = new QLabel(this);
    m_pos->setFont(small);
    m_c1 = new ImageInfoCanvas(this);
    m_source = bevel<TTBevelbutton>(this, QStringLiteral("O"), true, false);
    m_minus = bevel<QPushButton>(this, QStringLiteral("-"), false, true);
    m_plus = bevel<QPushButton>(this, QStringLiteral("+"), false, true);
    m_fac = new QLabel(QStringLiteral("x5"), this);
    small.setPixelSize(10);
    m_fac->setFont(small);
    m_c2 = new LiveMagni(this);
    m_ori = bevel<TTBevelbutton>(this, QStringLiteral("1:1"), true, true);

    m_source->setChecked(PPictureClassGlobals::ELupeFromOriginal);
    m_source->setToolTip(QStringLiteral("Show original data"));
    connect(m_source, &QPushButton::clicked, this, [this] {
        // Nothing is redrawn now: the next refresh uses the setting.
        PPictureClassGlobals::ELupeFromOriginal = !PPictureClassGlobals::ELupeFromOriginal;
        // The click has already toggled the button, and set() may have changed it earlier; taking
        // the state from the setting brings both back in step.
        m_source->setChecked(PPictureClassGlobals::ELupeFromOriginal);
    });
    connect(m_minus, &QPushButton::clicked, this, [this] { stepFactor(-1); });
    connect(m_plus, &QPushButton::clicked, this, [this] { stepFactor(1); });
    m_ori->setChecked(PPictureClassGlobals::ELupeshow1zu1);
    m_ori->setToolTip(QStringLiteral("Show original size"));
    connect(m_ori, &QPushButton::clicked, this, [this] {
        PPictureClassGlobals::ELupeshow1zu1 = !PPictureClassGlobals::ELupeshow1zu1;
        update();
        m_ori->setChecked(PPictureClassGlobals::ELupeshow1zu1);
    });

    // The last closed window's size, for the rest of the run.
    if (minimumHeight() < imageinfoModul::Eimageinfoh)
        resize(width(), imageinfoModul::Eimageinfoh);
    // Height and width are restored separately, and a stored value not above the minimum is
    // ignored. height() is read now, so the height restored just before is kept.
    if (minimumWidth() < imageinfoModul::Eimageinfow)
        resize(imageinfoModul::Eimageinfow, height());
    // Qt holds back the resize event of a hidden widget until it is shown, so the controls get
    // their first places here.
    layOut();
}

IMageinfoWin::~IMageinfoWin() = default;

// Only the sign of by counts. Starting from a whole factor the steps stay within 1 to 9: at 9 a
// plus changes nothing, yet it still leaves the 1:1 display and asks for an update. The label
// m_fac follows in set(), not here.
void IMageinfoWin::stepFactor(int by)
{
    double& factor = PPictureClassGlobals::ELupeFactor;
    PPictureClassGlobals::ELupeshow1zu1 = false;
    m_ori->setChecked(false);
    if (by < 0 && factor > 1)
        factor -= 1;
    else if (by > 0 && factor < 9)
        factor += 1;
    update();
}

// Places are given for the minimum size, and the surplus goes to m_c2. With 50 pixels more height,
// m_c2 grows from 120 to 170 high and the button row moves from y 122 to 172; m_c1 keeps its place
// and size.
void IMageinfoWin::layOut()
{
    const int dy = height() - kHeight;
    m_pos->setGeometry(181, 138 + dy, 111, 20);
    m_c1->setGeometry(2, 2, 177, 150);
    m_source->setGeometry(276, 122 + dy, 24, 15);
    m_minus->setGeometry(180, 122 + dy, 18, 15);
    m_plus->setGeometry(197, 122 + dy, 18, 15);
    m_fac->setGeometry(241, 123 + dy, 33, 14);
    m_c2->setGeometry(180, 2, width() - kWidth + 120, height() - kHeight + 120);
    m_ori->setGeometry(214, 122 + dy, 24, 15);
}

void IMageinfoWin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
    // Reported after layOut, because the size passed on is the one m_c2 has just been given.
    imageinfoModul::setimageinfoPsize(m_c2->width(), m_c2->height());
}

// Tries four places in turn: the wanted corner or just below the view's window, accepted when it
// fits wholly on one screen; then beside the view's window; last, the corner clamped into a
// screen.
QPoint IMageinfoWin::placeFor(QPoint corner, const QWidget* viewWindow) const
{
    // Below the view's window when the view has more of its window under it (the zoom panel,
    // the areas below the main window's preview): never over the window it serves.
    if (viewWindow && viewWindow->isVisible() && viewWindow->frameGeometry().intersects(QRect(corner, size())))
        corner.setY(viewWindow->frameGeometry().bottom() + 1);
    const QList<ScreenArea> areas = WindowModul::screenAreas();
    // Without a screen there is nothing to test against, and the areas.at calls below need at
    // least one entry.
    if (areas.isEmpty())
        return corner;
    const QRect below(corner, size());
    for (const ScreenArea& area : areas) {
        if (area.available.contains(below))
            return corner;
    }
    const WindowPlacement screens(areas);
    if (viewWindow && viewWindow->isVisible()) {
        // Below the program's windows already standing there.
        QList<const QWidget*> standing;
        for (const QWidget* window : TBMacWindows::programWindows())
            standing.append(window);
        const QPoint beside = WindowModul::MWbesideWindow(this, viewWindow, standing);
        // The fallback position stands for "no place found", so it is not taken as an answer.
        if (beside != screens.fallbackTopLeft())
            return beside;
    }
    // No side has room: pulled onto the screen of the corner, else of the view's window.
    QPoint on = corner;
    if (!WindowPlacement::holdsStrictly(areas.at(screens.screenAt(corner)).full, corner) && viewWindow)
        on = viewWindow->geometry().center();
    const QRect a = areas.at(screens.screenAt(on)).available;
    // right() is the last column inside the area, hence the + 1: an area from 0 to 1439 and a
    // window 300 wide allow x up to 1140. The inner max keeps the upper bound from falling below
    // the lower, which std::clamp requires; a window too large for the area sits at its left or
    // top edge.
    return {std::clamp(corner.x(), a.left(), std::max(a.left(), a.right() + 1 - width())),
            std::clamp(corner.y(), a.top(), std::max(a.top(), a.bottom() + 1 - height()))};
}

// Call it once for a window: m_cwe holds one press watcher, and closeEvent deletes that one. The
// window is placed and put in its group before it is shown.
void IMageinfoWin::showinfo(int x, int y, ImageInfoClient* view, QWidget* viewWindow)
{
    m_ssc = view;
    move(placeFor(QPoint(x, y), viewWindow));
    // Above a running presentation, in its group.
    if (imageinfoModul::joinSlideshowGroup)
        imageinfoModul::joinSlideshowGroup(this);
    else
        TBMacWindows::SetWindowGroup(this, WindowGroups::kGlobalFloatingGroup);
    show();
    m_cwe = new carbonWinEv(view, viewWindow, this);
    m_c2->setSsc(view);
}

// Hides QWidget::update: it does not repaint but asks the view for new contents, and does nothing
// once closeEvent has cleared m_ssc.
void IMageinfoWin::update()
{
    if (m_ssc)
        m_ssc->iwin_Update(false);
}

void IMageinfoWin::set(const QColor& color, const std::optional<TembryImagedescription>& idc, const PictureRef& lupe,
                       bool original, int x, int y, double factor)
{
    // A failure is reported here and does not reach the caller; controls set before it keep their
    // new contents.
    try {
        m_c1->setIdc(idc);
        m_c1->setGcolor(color);
        m_c2->setLupe(lupe);
        m_fac->setText(factorText(factor));
        m_pos->setText(QStringLiteral("x: ") + QString::number(x) + QStringLiteral("  y: ") + QString::number(y));
        // Shows the state handed in without touching ELupeFromOriginal.
        m_source->setChecked(original);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IMageinfoWin.set"));
    }
}

void IMageinfoWin::closeWindow()
{
    // The view may call back here from the iwin_close that closeEvent sends; the flag stops a
    // second close.
    if (m_closing)
        return;
    m_closing = true;
    close();
}

void IMageinfoWin::closeEvent(QCloseEvent* event)
{
    imageinfoModul::Eimageinfoh = height();
    imageinfoModul::Eimageinfow = width();
    // Set here too, for a close that did not come through closeWindow.
    m_closing = true;
    // The view is kept in a local and told last, when m_ssc, m_c2 and the press watcher no longer
    // refer to it, so a call back from it finds the window already detached.
    ImageInfoClient* view = m_ssc;
    m_ssc = nullptr;
    m_c2->setSsc(nullptr);
    delete m_cwe;
    m_cwe = nullptr;
    event->accept();
    // Deleted later and not at once, since the close may have begun in one of this window's own
    // event handlers, such as mousePressEvent, which goes on using its event afterwards.
    deleteLater();
    if (view)
        view->iwin_close();
}

// Gets presses on the bare window and those its children ignore; the buttons handle their own, so
// using them does not close the magnifier.
void IMageinfoWin::mousePressEvent(QMouseEvent* event)
{
    if (m_ssc)
        m_ssc->iwin_close();
    event->ignore();
}
