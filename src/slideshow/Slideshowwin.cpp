#include "slideshow/Slideshowwin.h"

#include "foundation/Exc.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "desktop/FrontApplication.h"
#include "preview/MPClass.h"
#include "preview/TembryMovieCanvas.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/TembryScrollCanvas2Editfield.h"
#include "preview/tembryScrollCanvas2Zoom.h"
#include "preview/tembryscrollCanvasBars.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "slideshow/MenuBarCover.h"
#include "text/RtfEditField.h"
#include "text/previewfieldclass.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowModul.h"
#include "windows/WindowShell.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("TheSlideshow");
const QString kPanelTitle = QStringLiteral("Control");

QPointer<Slideshowwin>& theWindow()
{
    static QPointer<Slideshowwin> window;
    return window;
}

// One step of a longer sequence: its failure is logged and the sequence goes on.
template <class Step>
void runStep(const char* location, Step&& step)
{
    try {
        step();
    } catch (...) {
        Exc::MR(std::current_exception(), QString::fromLatin1(location));
    }
}

QColor visibleOnBlack(const QColor& colour)
{
    return colour == QColor(0, 0, 0) ? QColor(200, 200, 200) : colour;
}

}

Slideshowwin::Slideshowwin(QWidget* parent)
    : StandardWin(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(599, 402);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(38, 38, 38));
    setPalette(palette);
    setAutoFillBackground(true);
    buildViews();

    // Ends the presentation from any of the program's windows, the panel included; the
    // panel's own keys go to it while it holds the dialog lock.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_Period)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (!AmItheDialog())
                mcloseme(true);
        });
    }
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Slideshowwin::screenRemoved);
}

Slideshowwin::~Slideshowwin() = default;

Slideshowwin* Slideshowwin::current()
{
    Slideshowwin* window = theWindow();
    return window && !window->m_closing ? window : nullptr;
}

Slideshowwin* Slideshowwin::instance()
{
    QPointer<Slideshowwin>& window = theWindow();
    if (!window || window->m_closing) {
        window = new Slideshowwin();
        window->openWindow();
    }
    return window;
}

TembryScrollCanvas2* Slideshowwin::c1() const
{
    return m_c1;
}

TembryMovieCanvas* Slideshowwin::mp() const
{
    return m_mp;
}

QTextEdit* Slideshowwin::hiddenfield() const
{
    return m_hiddenfield;
}

QLabel* Slideshowwin::itemname() const
{
    return m_itemname;
}

void Slideshowwin::buildViews()
{
    auto* picture = new TembryScrollCanvas2(this);
    picture->setObjectName(QStringLiteral("c1"));
    (new tembryscrollCanvasHs(this))->setObjectName(QStringLiteral("tembryscrollCanvasHs1"));
    (new tembryscrollCanvasVs(this))->setObjectName(QStringLiteral("tembryscrollCanvasVs1"));
    (new tembryScrollCanvas2Zoom(this))->setObjectName(QStringLiteral("zoom"));
    (new TembryScrollCanvas2Editfield(this))->setObjectName(QStringLiteral("TembryScrollCanvas2Editfield1"));
    auto* movie = new TembryMovieCanvas(this);
    movie->setObjectName(QStringLiteral("mp"));
    auto* player = new MPClass(this);
    player->setObjectName(QStringLiteral("mpp"));
    player->setVisible(false);
    auto* plain = new previewfieldclass(this);
    plain->setObjectName(QStringLiteral("editT"));
    plain->setReadOnly(true);
    auto* styled = new RtfEditField(this);
    styled->setObjectName(QStringLiteral("wasteR"));
    styled->setReadOnly(true);
    styled->setUndoRedoEnabled(false);
    styled->setAcceptDrops(false);
    auto* helper = new QTextEdit(this);
    helper->setObjectName(QStringLiteral("hiddenfield"));
    helper->setFont(QFont(QStringLiteral("Lucida Grande"), 12));
    helper->setVisible(false);
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("itemname"));
    name->setAlignment(Qt::AlignCenter);
    QFont font(Masse::EsystemFont, 14);
    font.setBold(true);
    name->setFont(font);

    m_c1 = picture;
    m_mp = movie;
    m_editT = plain;
    m_wasteR = styled;
    m_hiddenfield = helper;
    m_itemname = name;

    // The display shows the view it uses; until then the window shows none.
    for (QWidget* view : {static_cast<QWidget*>(picture), static_cast<QWidget*>(movie), static_cast<QWidget*>(plain),
                          static_cast<QWidget*>(styled)})
        view->setVisible(false);

    picture->Open();
    picture->setUsebgcolor(true);
    picture->setCanMoveImagewithoutSpace(true);
    picture->setForecolor(Masse::EslideshowScolor);
    // A click into a text view gives the presentation the focus; the view handles it itself.
    for (QWidget* text : {static_cast<QWidget*>(plain), static_cast<QWidget*>(styled)})
        text->installEventFilter(this);
    connect(picture, &TembryScrollCanvas2::paint, this, [this](QPainter&) {
        // Held weakly: a new picture may take the freed one's address.
        const PictureRef shown = m_c1 ? m_c1->originalPic() : PictureRef();
        if (shown && (m_lastPicture.expired() || m_lastPicture.lock() != shown)) {
            m_lastPicture = shown;
            emit pictureShown();
        }
    });
}

void Slideshowwin::open()
{
    dontdrag = true;
    hasinvisiblefloat = true;
    underfloating = true;
    Masse::ESlideshowFcolor = visibleOnBlack(Masse::ESlideshowFcolor);
    Masse::EslideshowScolor = visibleOnBlack(Masse::EslideshowScolor);
    SEtWindowtransparency(Masse::Eslideshowtransparency);
}

void Slideshowwin::Activate()
{
    emit activated();
}

void Slideshowwin::ShowTheShow()
{
    runStep("Slideshowwin.ShowTheShow group", [this] {
        if (XZelmoArray* set = ItemSet::shared().rules()) {
            m_group = set->groupinfo();
            if (m_group)
                set->setGroupinfo(false);
            if (class list* window = existingList(); window && window->isVisible())
                window->XXupdateHeader();
        }
    });
    runStep("Slideshowwin.ShowTheShow hide", [this] {
        if (Masse::ESlideshowHideWins)
            HideAllWindows();
    });
    Masse::EshowHex = 0;
    Masse::EshowAscii = 0;
    if (Masse::ESlideshowCanvasSize == 0)
        Masse::ESlideshowCanvasSize = 10;
    Rand = 25;
    randr = 15;
    runStep("Slideshowwin.ShowTheShow screen", [this] {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Masse::EslideshowBackcolor);
        setPalette(palette);
        // A stored screen that is no longer attached: the main screen for this run, the
        // setting kept for when it comes back.
        const int stored = Masse::EslideshowScreen;
        if (stored >= 0 && stored < QGuiApplication::screens().size())
            bringmeOnscreen(stored, true);
        else
            bringmeOnscreen(0, false);
    });
    show();
    AreaLayoutModel::current().setEzuS(1);
    raise();
    activateWindow();
    emit started();
    runStep("Slideshowwin.ShowTheShow layout", [this] {
        renewcontrols();
        updateMasse(false, false);
        Update();
    });
}

void Slideshowwin::bringmeOnscreen(int screen, bool store)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size())
        return;
    placeOn(screens.at(screen));
    m_screen = screen;
    if (screen == 0) {
        m_overlayhidden = false;
        ShowOverlaywin();
    } else {
        CloseOverlaywin();
    }
    if (store)
        Masse::EslideshowScreen = screen;
    emit screenChanged(screen);
}

void Slideshowwin::placeOn(QScreen* target)
{
    // Another X screen is a desktop of its own: a window is made on one, and a place on the
    // first would leave it there. Moved there, the window is made anew, shown again by hand.
    const bool remade = isVisible() && screen() && !screen()->virtualSiblings().contains(target);
    if (remade)
        hide();
    setScreen(target);
    const QRect full = target->geometry();
    const QRect available = target->availableGeometry();
    // Set outright: without a window manager a full-screen request does not resize.
    setGeometry(full.left(), available.top(), full.width(), full.height());
    m_screenShown = target;
    if (remade)
        show();
}

int Slideshowwin::screenIndex() const
{
    return m_screen;
}

void Slideshowwin::moveToScreen(int index)
{
    try {
        if (index < 0 || index >= QGuiApplication::screens().size())
            return;
        bringmeOnscreen(index, true);
        renewcontrols();
        updateMasse(false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.moveToScreen"));
    }
}

void Slideshowwin::screenRemoved(QScreen* screen)
{
    try {
        if (m_closing)
            return;
        // The list may still hold the screen going away: it is counted out.
        QList<QScreen*> screens = QGuiApplication::screens();
        screens.removeAll(screen);
        if (screen != m_screenShown) {
            // Another screen went: the numbers after it move down by one.
            m_screen = std::max(0, int(screens.indexOf(m_screenShown.data())));
            return;
        }
        if (screens.isEmpty())
            return;
        placeOn(screens.first());
        m_screen = 0;
        m_overlayhidden = false;
        ShowOverlaywin();
        emit screenChanged(0);
        renewcontrols();
        updateMasse(false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.screenRemoved"));
    }
}

void Slideshowwin::updateMasse(bool unused, bool showSize)
{
    Q_UNUSED(unused)
    try {
        m_area = SlideshowLayout::pictureArea(width(), height(), Masse::ESlideshowCanvasSize, randr, Rand);
        emit areaChanged(showSize);
        const QRect rect = m_area.rect();
        if (m_c1) {
            m_c1->setNoUpdate(true);
            m_c1->move(rect.topLeft());
            m_c1->setwidth(rect.width());
            m_c1->setheight(rect.height());
            m_c1->resize();
            m_c1->setNoUpdate(false);
        }
        if (m_mp) {
            m_mp->move(rect.topLeft());
            m_mp->setwidth(rect.width());
            m_mp->setheight(rect.height());
            m_mp->resize();
        }
        for (QWidget* text : {m_editT.data(), m_wasteR.data()})
            if (text)
                text->setGeometry(rect);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.updateMasse"));
    }
}

void Slideshowwin::renewcontrols()
{
    try {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Masse::EslideshowBackcolor);
        setPalette(palette);
        if (m_itemname) {
            m_itemname->setVisible(Masse::EslideshowShowName);
            const int menuBar = m_screen == 0 ? MenuBarCover::current().menuBarHeight() : 0;
            QPalette text = m_itemname->palette();
            text.setColor(QPalette::WindowText, Masse::EslideshowScolor);
            m_itemname->setPalette(text);
            const QList<QScreen*> screens = QGuiApplication::screens();
            const int available = m_screen < screens.size() ? screens.at(m_screen)->availableGeometry().height() : height();
            // Its bottom 20 above the free area's; as tall as its font, which would cut the
            // underscores off a line of 20.
            const int lineHeight = std::max(20, m_itemname->fontMetrics().height());
            const int bottom = available - 20 - menuBar;
            m_itemname->setGeometry(6, bottom - lineHeight, std::max(0, width() - 12), lineHeight);
        }
        if (m_c1) {
            m_c1->setForecolor(Masse::EslideshowScolor);
            m_c1->setLoadOriginalIfNeeded(Masse::ESlideshowloadOriginalifNecessary);
            m_c1->ShowZoom();
            m_c1->update();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.renewcontrols"));
    }
}

int Slideshowwin::MDoStep(int step)
{
    try {
        XZelmoArray* set = ItemSet::shared().rules();
        return set ? set->dostep(step) : 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.MDoStep"));
        return -1;
    }
}

void Slideshowwin::Update()
{
    Update(FolderItem(), QString());
}

void Slideshowwin::Update(const FolderItem& item, const QString& comment)
{
    try {
        if (XZelmoArray* set = ItemSet::shared().rules()) {
            const int count = set->count();
            const int index = count == 0 ? 0 : std::clamp(set->curri(), 0, count - 1) + 1;
            m_position = QStringLiteral("%1/%2").arg(index).arg(count);
        }
        // Names are shown as the file system gives them, decoded as UTF-8.
        if (!item.isNil() && item.Exists()) {
            m_name = item.DisplayName();
            m_comment = comment;
            if (m_itemname)
                m_itemname->setText(m_name);
        }
        emit textsChanged();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.Update"));
    }
}

void Slideshowwin::HideAllWindows()
{
    try {
        for (QWidget* w : TBMacWindows::programWindows()) {
            if (!w->isVisible() || !qobject_cast<StandardWin*>(w))
                continue;
            const QString title = w->windowTitle();
            if (title == kTitle || title == kPanelTitle)
                continue;
            m_hiddenwinlist.append(w);
            w->setVisible(false);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.HideAllWindows"));
    }
}

void Slideshowwin::showAllhiddenwins()
{
    // Taken first: a window shown again may run code that asks for the list.
    const QList<QPointer<QWidget>> hidden = std::exchange(m_hiddenwinlist, {});
    for (const QPointer<QWidget>& w : hidden)
        runStep("Slideshowwin.showAllhiddenwins", [&w] {
            if (w)
                w->setVisible(true);
        });
}

void Slideshowwin::SEtWindowtransparency(int value)
{
    runStep("Slideshowwin.SEtWindowtransparency", [value] {
        for (QWidget* w : TBMacWindows::programWindows())
            if (w->windowTitle() != kTitle)
                WindowModul::setTransparency(w, value);
    });
    Masse::Eslideshowtransparency = value;
}

void Slideshowwin::SetWindowtransparencyBack()
{
    runStep("Slideshowwin.SetWindowtransparencyBack", [] {
        for (QWidget* w : TBMacWindows::programWindows())
            if (w->windowTitle() != kTitle)
                WindowModul::setTransparency(w, Masse::ETranslist);
    });
}

void Slideshowwin::ShowOverlaywin()
{
    try {
        MenuBarCover& cover = MenuBarCover::current();
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (screens.isEmpty())
            return;
        // A failed cover leaves the presentation without one; the next showing tries again.
        cover.Create(QRect(0, 0, screens.first()->geometry().width(), cover.menuBarHeight()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Slideshowwin.ShowOverlaywin"));
    }
}

void Slideshowwin::CloseOverlaywin()
{
    runStep("Slideshowwin.CloseOverlaywin", [] { MenuBarCover::current().Close(); });
}

void Slideshowwin::Overlayvisible(bool visible)
{
    if (visible) {
        if (!m_overlayhidden)
            return;
        m_overlayhidden = false;
        // The cover belongs to the main screen's menu bar: shown only while the
        // presentation stands there.
        if (m_screen == 0)
            ShowOverlaywin();
    } else {
        if (m_overlayhidden)
            return;
        CloseOverlaywin();
        m_overlayhidden = true;
    }
}

bool Slideshowwin::coverShown() const
{
    return MenuBarCover::current().isShown();
}

void Slideshowwin::endWithoutWindow()
{
    runStep("Slideshowwin.endWithoutWindow", [] {
        for (QWidget* w : TBMacWindows::programWindows())
            if (w->windowTitle() != kTitle)
                WindowModul::setTransparency(w, Masse::ETranslist);
        MenuBarCover::current().Close();
        AreaLayoutModel::current().setEzuS(0);
    });
}

void Slideshowwin::mcloseme(bool closePanel)
{
    // Every step on its own: one that fails leaves the others to put the program back. A
    // second request, nested or later, finds each step done and changes nothing.
    const QPointer<Slideshowwin> self(this);
    const bool first = !m_closing;
    m_closing = true;
    runStep("Slideshowwin.mcloseme hide", [this] { setVisible(false); });
    runStep("Slideshowwin.mcloseme movie", [this] {
        MPClass* player = m_mp ? m_mp->getmppref() : nullptr;
        if (player && player->isVisible()) {
            m_mp->nili();
            update();
        }
    });
    if (closePanel)
        runStep("Slideshowwin.mcloseme panel", [this] { emit panelCloseRequested(); });
    if (!self)
        return;
    runStep("Slideshowwin.mcloseme windows", [this] { showAllhiddenwins(); });
    runStep("Slideshowwin.mcloseme group", [this] {
        XZelmoArray* set = ItemSet::shared().rules();
        if (m_group && set) {
            set->setGroupinfo(true);
            if (class list* window = existingList(); window && window->isVisible())
                window->XXupdateHeader();
        }
        m_group = false;
    });
    runStep("Slideshowwin.mcloseme display", [first] {
        XZelmoArray* set = ItemSet::shared().rules();
        if (first && set && !set->Realgroupinfo() && Masse::ESlideshowHideWins)
            ItemDisplay::MShowItemmmmmmmmmmm(true, Masse::EAutoplay > 0, false, false, false, true);
    });
    runStep("Slideshowwin.mcloseme selection", [] {
        if (ZelmoGlobals::XXAutoScan)
            if (class list* window = existingList())
                window->XXsetAutoscanTimer(true);
    });
    SetWindowtransparencyBack();
    CloseOverlaywin();
    AreaLayoutModel::current().setEzuS(0);
    runStep("Slideshowwin.mcloseme front", [] {
        // With the presentation window just gone nothing may be active yet: the check cannot
        // tell who is in front and changes nothing, which would leave the windows the
        // presentation lifted on its layers, out of the window manager's hands for good. They
        // float as the program in front has them; the check then settles the rest.
        const QString front = FrontApplication::current().creatorCode();
        if (front.isEmpty() || front == FrontApplication::kUnknown)
            FrontAppTracking::XXswitchWindow(true);
        WindowShell::current().XXcheckFrontApp();
    });
    runStep("Slideshowwin.mcloseme close", [this] { close(); });
}

void Slideshowwin::closeEvent(QCloseEvent* event)
{
    // An ending presentation goes whatever window holds the dialog lock: kept, it would stay
    // hidden, and once the next presentation took its place nobody would own it.
    if (m_closing) {
        event->accept();
        return;
    }
    StandardWin::closeEvent(event);
}

bool Slideshowwin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && (watched == m_editT || watched == m_wasteR))
        WindowModul::MWfocus(this, true);
    return StandardWin::eventFilter(watched, event);
}
