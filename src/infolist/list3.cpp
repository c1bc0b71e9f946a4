#include "infolist/list3.h"

#include "controls/EinfoeRectangle.h"
#include "foundation/Exc.h"
#include "foundation/ProcessManager.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"
#include "windows/WindowPlacement.h"
#include "windows/ttWindow.h"

#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

QPointer<list3>& theInfoWindow()
{
    static QPointer<list3> window;
    return window;
}

// The window's background under its views: a press on it focuses the window.
class FocusSurface : public QWidget {
public:
    explicit FocusSurface(QWidget* window) : QWidget(window) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        WindowModul::focusOnClick(window());
        event->accept();
    }
};

}

list3::list3()
    : AreaWindow(QStringLiteral("Info"), QSize(298, 215), {QSize(128, 128), QSize(800, 1600), QSize(240, 210)},
                 {&Masse::ew3x, &Masse::ew3y, &Masse::ew3w, &Masse::ew3h})
{
    t1n = new InfoListbox(this);
    t1n->setObjectName(QStringLiteral("t1n"));
    t1n->setGeometry(0, 16, width(), height() - 16 - kBottomStrip);
    QFont font = t1n->font();
    font.setFamily(QStringLiteral("System"));
    font.setPointSize(12);
    t1n->setFont(font);
    // The two views share the place; showinfo picks the one shown.
    Cati = new catinfoListbox(this);
    Cati->setGeometry(t1n->geometry());
    Cati->hide();

    // Outside the window until the list lays them over a value cell.
    r = new EinfoeRectangle(this);
    r->setObjectName(QStringLiteral("r"));
    r->setFrameShape(QFrame::Box);
    r->setLineWidth(1);
    QPalette colours = r->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(127, 127, 127));
    r->setPalette(colours);
    r->setAutoFillBackground(true);
    r->setGeometry(106, 233, 28, 19);
    r->hide();
    infoes = new InfoEF(this);
    infoes->setObjectName(QStringLiteral("infoes"));
    infoes->setGeometry(138, 232, 16, 19);
    infoes->setFont(font);
    infoes->hide();
    dragC = new FocusSurface(this);
    dragC->setObjectName(QStringLiteral("dragC"));
    dragC->setGeometry(0, 0, width(), height());
    dragC->lower();

    t1n->EHideEditfield = [this] { hideEditfield(); };
    t1n->EsetTexttoexternal = [this](const QString& text, int row, bool replace) {
        return EsetTexttoexternal(text, row, replace);
    };
    connect(infoes, &InfoEF::hide, this, [this] { hideEditfield(); });
    connect(infoes, &InfoEF::setnewHeight, this, [this](int height) { r->resize(r->width(), height + 2); });
    infoes->onMouseDown = [this](int, int) {
        WindowModul::focusOnClick(this);
        return false;
    };
}

list3::~list3() = default;

list3* list3::instance()
{
    QPointer<list3>& window = theInfoWindow();
    if (!window || window->isClosed()) {
        window = new list3();
        window->openWindow();
    }
    return window;
}

list3* list3::existing()
{
    const QPointer<list3>& window = theInfoWindow();
    return window && !window->isClosed() ? window.data() : nullptr;
}

void list3::opened()
{
    t1n->Mopen();
    mopen();
}

void list3::mopen()
{
    placeFromSettings();
    Mresize();
}

void list3::resized()
{
    Mresize();
}

void list3::Mresize()
{
    try {
        if (!t1n)
            return;
        const int top = std::max(headingHeight(), 16);
        const QRect views(0, top, width(), std::max(height() - top - kBottomStrip, 0));
        t1n->setGeometry(views);
        t1n->Mresize();
        Cati->setGeometry(views);
        Masse::ew3h = height();
        Masse::ew3w = width();
        if (dragC)
            dragC->setGeometry(0, 0, width(), height());
        t1n->hideEditfield();
        Cati->mresized();
        globalrunning::ccc(QStringLiteral(" t1n.width %1 t1n.height %2").arg(t1n->width()).arg(t1n->height()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.Mresize"));
    }
}

void list3::showinfo(int which)
{
    if (Cati)
        Cati->setVisible(which == 1);
    if (t1n)
        t1n->setVisible(which != 1);
}

void list3::MStartSlideShow()
{
    try {
        ProcessManager::PrMBringMeToFront();
        const QList<ScreenArea> screens = WindowModul::screenAreas();
        if (!screens.isEmpty())
            setGeometry(screens.first().full);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.MStartSlideShow"));
    }
}

bool list3::EsetTexttoexternal(const QString& text, int row, bool replace)
{
    try {
        return infoes && infoes->takePickedValue(t1n, text, row, replace);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.t1n.EsetTexttoexternal"));
        return false;
    }
}

void list3::hideEditfield()
{
    if (infoes)
        infoes->setVisible(false);
    if (r)
        r->setVisible(false);
}

void list3::MouseExit()
{
    try {
        if (!globalrunning::gOpenDialog)
            ttWindow()->hide();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list3.MouseExit"));
    }
}
