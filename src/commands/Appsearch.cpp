/*
 * Runs a modal window in which the user searches the volumes for applications and picks one, then
 * hands the pick to the caller. startThread() starts a worker whose queued signals come back to
 * volumesCounted(), volumeStarted(), found() and ended(), with the number of their search, so late
 * results of an earlier one are dropped. Closing goes through mclose(), which waits for ended()
 * while a search runs, then realclose(), which keeps the list in AppListStore, and finish(), which
 * delivers gf. selfshowmodal() sits in a local event loop until that delivery.
 */
#include "commands/Appsearch.h"

#include "commands/AppListStore.h"
#include "commands/appsearchThread.h"
#include "commands/applist.h"
#include "controls/Buttonclass.h"
#include "controls/ControlPlacing.h"
#include "controls/StaticTextClass.h"
#include "controls/tembryProgressbar.h"
#include "foundation/Exc.h"
#include "desktop/ApplicationSearch.h"
#include "windows/DialogLockGuard.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowModul.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include <exception>
#include <utility>

namespace {

// The size the fixed coordinates below are laid out for. It is the minimum size too, so the
// offsets resizeEvent() takes from it do not go below zero.
constexpr int kWidth = 434;
constexpr int kHeight = 235;

// A QPointer turns null by itself when the window is deleted, so after that instance() builds a
// new window and existing() answers nullptr instead of a dangling pointer.
QPointer<Appsearch>& theWindow()
{
    static QPointer<Appsearch> window;
    return window;
}

}

Appsearch::Appsearch() : StandardWin(nullptr, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("Search Apps"));
    setObjectName(QStringLiteral("Appsearch"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(600, 800);

    sf = new QLineEdit(this);
    sf->setObjectName(QStringLiteral("sf"));
    sf->setGeometry(7, 5, 302, 21);
    butt1 = ControlPlacing::place<Buttonclass>(this, "butt1", QRect(330, 5, 90, 20), QStringLiteral("Search"));
    List = new applist(this);
    List->setObjectName(QStringLiteral("List"));
    List->setGeometry(-1, 34, 436, 152);
    bar = new tembryProgressbar(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setGeometry(6, 192, 66, 12);
    bar->setTextVisible(false);
    bar->hide();
    volumename = ControlPlacing::place<StaticTextClass>(this, "volumename", QRect(79, 188, 139, 20));
    co = ControlPlacing::place<StaticTextClass>(this, "co", QRect(6, 216, 211, 20));
    cancel = ControlPlacing::place<Buttonclass>(this, "cancel", QRect(230, 204, 90, 20), QStringLiteral("Cancel"));
    OK = ControlPlacing::place<Buttonclass>(this, "OK", QRect(330, 204, 90, 20), QStringLiteral("OK"));
    Abdecker = new WinAbdecker(this);
    Abdecker->setObjectName(QStringLiteral("Abdecker"));
    Abdecker->setGeometry(0, 0, kWidth, kHeight);

    // Return and Enter start a search; the key goes no further.
    connect(sf, &QLineEdit::returnPressed, this, [this] { startThread(); });
    connect(butt1, &QPushButton::clicked, this, [this] { searchisrunning ? StopThread() : startThread(); });
    connect(cancel, &QPushButton::clicked, this, [this] { mclose(); });
    // gf is taken at the click; during a search mclose() only asks for the stop, and the window
    // closes later.
    connect(OK, &QPushButton::clicked, this, [this] {
        gf = List->getselection();
        mclose();
    });
    List->listDoubleClick = [this] {
        gf = List->getselection();
        mclose();
    };
    const auto follow = [this] { OK->setEnabled(List->ListIndex() >= 0); };
    connect(&List->model(), &ListboxModel::selectionChanged, this, follow);
    connect(&List->model(), &ListboxModel::rowsChanged, this, follow);
    // Sets the starting state by hand, because neither signal has come yet and OK must be off
    // while nothing is selected.
    follow();
}

Appsearch::~Appsearch()
{
    // The search goes first: its thread is waited for, and what it queued goes with the window.
    w.reset();
    // Without this, a window destroyed before realclose() ran would leave selfshowmodal() in its
    // event loop. After a normal close m_done is already empty and nothing is called twice.
    finish();
}

Appsearch* Appsearch::instance()
{
    QPointer<Appsearch>& window = theWindow();
    if (!window) {
        window = new Appsearch();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

Appsearch* Appsearch::existing()
{
    return theWindow();
}

FolderItem Appsearch::pickApplication()
{
    try {
        return instance()->selfshowmodal();
    } catch (...) {
        // The caller gets a nil item here, the same answer as for a cancelled window.
        Exc::MR(std::current_exception(), QStringLiteral("Appsearch.pick"));
        return {};
    }
}

FolderItem Appsearch::selfshowmodal()
{
    FolderItem chosen;
    QEventLoop loop;
    // The callback writes to locals by reference; they live until loop.exec() returns, and the
    // quit() in here is what ends that wait.
    showModal([&](const FolderItem& item) {
        chosen = item;
        loop.quit();
    });
    // The modal wait the menu asking for an application needs; nothing else here waits.
    loop.exec();
    return chosen;
}

void Appsearch::showModal(std::function<void(const FolderItem&)> done)
{
    try {
        hasclosed = false;
        // Cancel does not touch gf, so clearing it here is what makes a cancelled window answer
        // nil.
        gf = {};
        m_done = std::move(done);
        for (const FolderItem& item : AppListStore::AppsFarr)
            List->additem(item, QString());
        m_lock = std::make_unique<DialogLockGuard>(1, this);
        setWindowModality(Qt::ApplicationModal);
        openWindow();
        show();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Appsearch.selfshowmodal"));
    }
}

void Appsearch::open()
{
    try {
        WindowModul::MWfocus(this, true);
        raise();
        activateWindow();
        sf->setFocus();
        setWindowTitle(QStringLiteral("Find Application..."));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Appsearch.Open"));
    }
}

// Everything is placed by its distance from the design size. At 500 by 300, dx is 66 and dy is 65,
// so the list becomes 502 by 217 and OK moves to (396, 269).
void Appsearch::resizeEvent(QResizeEvent* event)
{
    StandardWin::resizeEvent(event);
    const int dy = height() - kHeight;
    const int dx = width() - kWidth;
    List->setGeometry(-1, 34, width() + 2, 152 + dy);
    bar->move(6, 192 + dy);
    volumename->move(79, 188 + dy);
    co->move(6, 216 + dy);
    cancel->move(230 + dx, 204 + dy);
    OK->move(330 + dx, 204 + dy);
    Abdecker->setGeometry(0, 0, width(), height());
}

void Appsearch::startThread()
{
    try {
        AppListStore::AppsFarr.clear();
        // One search at a time: the running one stops and is waited for, and its number no
        // longer counts, so nothing it queued reaches the list.
        w.reset();
        // The first search gets number 1. Once search 2 has begun, a queued result still carrying
        // 1 differs from m_search and is ignored.
        ++m_search;
        co->clear();
        List->DeleteAllRows();
        w = std::make_unique<appsearchThread>(m_search, sf->text(), ApplicationSearch::current());
        connect(w.get(), &appsearchThread::volumesCounted, this, &Appsearch::volumesCounted, Qt::QueuedConnection);
        connect(w.get(), &appsearchThread::volumeStarted, this, &Appsearch::volumeStarted, Qt::QueuedConnection);
        connect(w.get(), &appsearchThread::found, this, &Appsearch::found, Qt::QueuedConnection);
        connect(w.get(), &appsearchThread::ended, this, &Appsearch::ended, Qt::QueuedConnection);
        w->Run();
        searchisrunning = true;
        butt1->setText(QStringLiteral("Stop"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Appsearch.startThread"));
    }
}

// Only asks the worker to stop. searchisrunning stays true until ended() arrives, since mclose()
// reads it to know whether it has to wait.
void Appsearch::StopThread()
{
    if (w)
        w->Stop();
    butt1->setText(QStringLiteral("Search"));
}

void Appsearch::volumesCounted(quint64 search, int count)
{
    if (search != m_search)
        return;
    bar->setRange(0, count);
    bar->setValue(0);
    bar->show();
}

void Appsearch::volumeStarted(quint64 search, int index, const QByteArray& mountPoint)
{
    if (search != m_search)
        return;
    // Index 0 shows as 1, and with a count of 3 index 2 fills the bar, so it is full while the
    // last volume is still being searched.
    bar->setValue(index + 1);
    volumename->setText(volumename->fontMetrics().elidedText(volumeNameOf(mountPoint), Qt::ElideRight,
                                                             volumename->width() - 2));
    volumename->show();
}

void Appsearch::found(quint64 search, const QByteArray& path, const QByteArray& mountPoint, int counter)
{
    if (search != m_search)
        return;
    try {
        co->setText(QString::number(counter) + QStringLiteral(" items found"));
        List->additem(FolderItem::fromNativePath(path), volumeNameOf(mountPoint));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Appsearch.found"));
    }
}

void Appsearch::ended(quint64 search, bool stopped)
{
    if (search != m_search)
        return;
    // After a stop the name stays, showing which volume the search had reached.
    if (!stopped)
        volumename->hide();
    closethread();
}

void Appsearch::closethread()
{
    searchisrunning = false;
    butt1->setText(QStringLiteral("Search"));
    bar->hide();
    if (hasclosed)
        realclose();
}

void Appsearch::mclose()
{
    if (searchisrunning) {
        // The search ends first; its end closes the window.
        hasclosed = true;
        if (w)
            w->Stop();
        return;
    }
    butt1->setText(QStringLiteral("Search"));
    realclose();
}

void Appsearch::realclose()
{
    try {
        QList<FolderItem> copy;
        List->getList(copy);
        // A list of up to 101 items is kept whole, a longer one loses its tail. Volume names are
        // not kept, so showModal() adds the items with an empty one.
        AppListStore::AppsFarr = copy.mid(0, AppListStore::kKept);
        // Must be set before close(), or CancelClose() would refuse it and queue mclose() again.
        // It is not set back: a closed window is deleted, not reused.
        m_closing = true;
        close();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Appsearch.realclose"));
    }
    // Outside the try, so a waiting caller is released even when keeping the list or closing
    // threw. The object still exists here, because Qt deletes a WA_DeleteOnClose window later,
    // from the event loop.
    finish();
}

void Appsearch::finish()
{
    m_lock.reset();
    // Emptying m_done before the call makes the callback run once at most, though realclose() and
    // the destructor both come here. The lock is released first, so the callback runs without it.
    if (auto done = std::exchange(m_done, nullptr))
        done(gf);
}

// Refuses a close that realclose() did not begin. mclose() is queued rather than called, so its
// own close() is not nested in this attempt.
bool Appsearch::CancelClose()
{
    if (m_closing)
        return false;
    // The window's close box is Cancel, after the search has ended.
    QMetaObject::invokeMethod(this, &Appsearch::mclose, Qt::QueuedConnection);
    return true;
}

// Qt reports the Command key as ControlModifier on macOS. The key counts as handled even when no
// search is running.
bool Appsearch::keydown(QKeyEvent* key)
{
    // Command-period stops the search.
    if (key->key() == Qt::Key_Period && key->modifiers().testFlag(Qt::ControlModifier)) {
        if (searchisrunning)
            StopThread();
        return true;
    }
    return false;
}

// found() asks for every hit, so each mount point is resolved once and remembered as long as the
// window lives; a volume renamed meanwhile keeps its earlier name here.
QString Appsearch::volumeNameOf(const QByteArray& mountPoint)
{
    auto known = m_volumeNames.constFind(mountPoint);
    if (known != m_volumeNames.constEnd())
        return *known;
    const QString name = FolderItem::fromNativePath(mountPoint).Name();
    m_volumeNames.insert(mountPoint, name);
    return name;
}
