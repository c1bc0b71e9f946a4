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
    qApp->installEventFilter(this);
}

bool carbonWinEv::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || !m_ssc || !m_window)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->window() == m_window)
        m_ssc->iwin_close();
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
    pos = new QLabel(this);
    pos->setFont(small);
    c1 = new ImageInfoCanvas(this);
    source = bevel<TTBevelbutton>(this, QStringLiteral("O"), true, false);
    minus = bevel<QPushButton>(this, QStringLiteral("-"), false, true);
    plus = bevel<QPushButton>(this, QStringLiteral("+"), false, true);
    fac = new QLabel(QStringLiteral("x5"), this);
    small.setPixelSize(10);
    fac->setFont(small);
    c2 = new LiveMagni(this);
    ori = bevel<TTBevelbutton>(this, QStringLiteral("1:1"), true, true);

    source->setChecked(PPictureClassGlobals::ELupeFromOriginal);
    source->setToolTip(QStringLiteral("Show original data"));
    connect(source, &QPushButton::clicked, this, [this] {
        // Nothing is redrawn now: the next refresh uses the setting.
        PPictureClassGlobals::ELupeFromOriginal = !PPictureClassGlobals::ELupeFromOriginal;
        source->setChecked(PPictureClassGlobals::ELupeFromOriginal);
    });
    connect(minus, &QPushButton::clicked, this, [this] { stepFactor(-1); });
    connect(plus, &QPushButton::clicked, this, [this] { stepFactor(1); });
    ori->setChecked(PPictureClassGlobals::ELupeshow1zu1);
    ori->setToolTip(QStringLiteral("Show original size"));
    connect(ori, &QPushButton::clicked, this, [this] {
        PPictureClassGlobals::ELupeshow1zu1 = !PPictureClassGlobals::ELupeshow1zu1;
        update();
        ori->setChecked(PPictureClassGlobals::ELupeshow1zu1);
    });

    // The last closed window's size, for the rest of the run.
    if (minimumHeight() < imageinfoModul::Eimageinfoh)
        resize(width(), imageinfoModul::Eimageinfoh);
    if (minimumWidth() < imageinfoModul::Eimageinfow)
        resize(imageinfoModul::Eimageinfow, height());
    layOut();
}

IMageinfoWin::~IMageinfoWin() = default;

void IMageinfoWin::stepFactor(int by)
{
    double& factor = PPictureClassGlobals::ELupeFactor;
    PPictureClassGlobals::ELupeshow1zu1 = false;
    ori->setChecked(false);
    if (by < 0 && factor > 1)
        factor -= 1;
    else if (by > 0 && factor < 9)
        factor += 1;
    update();
}

void IMageinfoWin::layOut()
{
    const int dy = height() - kHeight;
    pos->setGeometry(181, 138 + dy, 111, 20);
    c1->setGeometry(2, 2, 177, 150);
    source->setGeometry(276, 122 + dy, 24, 15);
    minus->setGeometry(180, 122 + dy, 18, 15);
    plus->setGeometry(197, 122 + dy, 18, 15);
    fac->setGeometry(241, 123 + dy, 33, 14);
    c2->setGeometry(180, 2, width() - kWidth + 120, height() - kHeight + 120);
    ori->setGeometry(214, 122 + dy, 24, 15);
}

void IMageinfoWin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
    imageinfoModul::setimageinfoPsize(c2->width(), c2->height());
}

QPoint IMageinfoWin::placeFor(QPoint corner, const QWidget* viewWindow) const
{
    const QList<ScreenArea> areas = WindowModul::screenAreas();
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
        if (beside != screens.fallbackTopLeft())
            return beside;
    }
    // No side has room: pulled onto the screen of the corner, else of the view's window.
    QPoint on = corner;
    if (!WindowPlacement::holdsStrictly(areas.at(screens.screenAt(corner)).full, corner) && viewWindow)
        on = viewWindow->geometry().center();
    const QRect a = areas.at(screens.screenAt(on)).available;
    return {std::clamp(corner.x(), a.left(), std::max(a.left(), a.right() + 1 - width())),
            std::clamp(corner.y(), a.top(), std::max(a.top(), a.bottom() + 1 - height()))};
}

void IMageinfoWin::showinfo(int x, int y, ImageInfoClient* view, QWidget* viewWindow)
{
    ssc = view;
    move(placeFor(QPoint(x, y), viewWindow));
    // Above a running presentation, in its group.
    if (imageinfoModul::joinSlideshowGroup)
        imageinfoModul::joinSlideshowGroup(this);
    else
        TBMacWindows::SetWindowGroup(this, WindowGroups::kGlobalFloatingGroup);
    show();
    cwe = new carbonWinEv(view, viewWindow, this);
    c2->ssc = view;
}

void IMageinfoWin::update()
{
    if (ssc)
        ssc->iwin_Update(false);
}

void IMageinfoWin::set(const QColor& color, const std::optional<TembryImagedescription>& idc, const PictureRef& lupe,
                       bool original, int x, int y, double factor)
{
    try {
        c1->idc = idc;
        c1->gcolor = color;
        c1->redraw();
        c2->lupe = lupe;
        c2->redraw();
        fac->setText(factorText(factor));
        pos->setText(QStringLiteral("x: ") + QString::number(x) + QStringLiteral("  y: ") + QString::number(y));
        source->setChecked(original);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IMageinfoWin.set"));
    }
}

void IMageinfoWin::closeWindow()
{
    if (m_closing)
        return;
    m_closing = true;
    close();
}

void IMageinfoWin::closeEvent(QCloseEvent* event)
{
    imageinfoModul::Eimageinfoh = height();
    imageinfoModul::Eimageinfow = width();
    m_closing = true;
    ImageInfoClient* view = ssc;
    ssc = nullptr;
    c2->ssc = nullptr;
    delete cwe;
    cwe = nullptr;
    event->accept();
    deleteLater();
    if (view)
        view->iwin_close();
}

void IMageinfoWin::mousePressEvent(QMouseEvent* event)
{
    if (ssc)
        ssc->iwin_close();
    event->ignore();
}
