#pragma once

#include "items/FolderItem.h"
#include "windows/StandardWin.h"

#include <QHash>

#include <functional>
#include <memory>

class appsearchThread;
class applist;
class Buttonclass;
class DialogLockGuard;
class QLineEdit;
class StaticTextClass;
class tembryProgressbar;
class WinAbdecker;

// "Find Application...": the modal window that searches the volumes for applications whose
// names hold the typed text and answers the one picked. The search runs on its own thread
// (appsearchThread); a new search stops the running one and waits for it first. The list's
// items stay in AppListStore and come back at the next opening. One window at a time, gone
// when closed.
class Appsearch : public StandardWin {
    Q_OBJECT
public:
    Appsearch();
    ~Appsearch() override;

    // The one window, made on first use.
    static Appsearch* instance();
    static Appsearch* existing();
    // The window shown modally over the program, with the dialog lock held: the application
    // picked, or nil. What AppsearchLink::pick runs.
    static FolderItem pickApplication();

    std::unique_ptr<appsearchThread> w;        // the last search started
    bool searchisrunning = false;
    FolderItem gf;                             // the application picked
    bool hasclosed = false;                    // closed during a search: closes when it ends

    QLineEdit* sf = nullptr;
    Buttonclass* butt1 = nullptr;
    applist* List = nullptr;
    tembryProgressbar* bar = nullptr;
    StaticTextClass* volumename = nullptr;
    StaticTextClass* co = nullptr;
    Buttonclass* cancel = nullptr;
    Buttonclass* OK = nullptr;
    WinAbdecker* Abdecker = nullptr;

    // Fills the list from AppListStore, shows the window modally and waits until it closed;
    // gf then.
    FolderItem selfshowmodal();
    // The same without waiting: done gets gf once the window has closed.
    void showModal(std::function<void(const FolderItem&)> done);

    void startThread();
    void StopThread();
    void mclose();
    void realclose();
    void closethread();

protected:
    void open() override;
    bool keydown(QKeyEvent* key) override;
    bool CancelClose() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void volumesCounted(quint64 search, int count);
    void volumeStarted(quint64 search, int index, const QByteArray& mountPoint);
    void found(quint64 search, const QByteArray& path, const QByteArray& mountPoint, int counter);
    void ended(quint64 search, bool stopped);
    QString volumeNameOf(const QByteArray& mountPoint);
    void finish();

    quint64 m_search = 0;                      // the number of the search whose results count
    QHash<QByteArray, QString> m_volumeNames;
    std::function<void(const FolderItem&)> m_done;
    std::unique_ptr<DialogLockGuard> m_lock;
    bool m_closing = false;
};
