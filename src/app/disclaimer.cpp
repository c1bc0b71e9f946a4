/*
 * Puts the licence text before the user and holds the caller until it is answered. The constructor
 * builds the window and e1_Open fills the text box; showModal then runs its own event loop. The
 * buttons and closeEvent meet there: they settle the answer, close the window and stop the loop
 * through m_loop, while m_agreed points at a local variable of showModal. Closing also deletes the
 * window, so get() has to be asked again for a later showing.
 */
#include "app/disclaimer.h"

#include "app/Vers.h"
#include "controls/Pushbutton12p.h"
#include "filesystem/FolderitemExt.h"
#include "foundation/Exc.h"
#include "desktop/ApplicationMenuBar.h"
#include "items/FolderItem.h"
#include "settings/Masse.h"
#include "text/StyledTextFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

namespace {

QPointer<disclaimer> theDisclaimer;

Pushbutton12p* makeButton(QWidget* parent, const QString& caption, QRect place)
{
    auto* button = new Pushbutton12p(parent);
    button->setText(caption);
    button->setGeometry(place);
    return button;
}

}

disclaimer::disclaimer()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("License"));
    setFixedSize(447, 255);

    PushButton1 = makeButton(this, QStringLiteral("Agree"), QRect(322, 224, 110, 20));
    PushButton2 = makeButton(this, QStringLiteral("Disagree"), QRect(201, 224, 110, 20));
    e1 = new QTextEdit(this);
    e1->setGeometry(10, 13, 428, 200);
    e1->setReadOnly(true);
    QFont geneva(QStringLiteral("Geneva"));
    geneva.setPixelSize(9);   // pixels, like every text size of the program
    e1->setFont(geneva);
    e1->setPlainText(QStringLiteral("disclaimer"));
    connect(PushButton1, &QPushButton::clicked, this, &disclaimer::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &disclaimer::PushButton2_Action);
    e1_Open();
    // The application's menu bar, the same one all along.
    ApplicationMenuBar::carryIn(this);
    // The size must be fixed by now, since rect() depends on it. On a 1920 by 1080 screen at the
    // origin, (959, 539) minus (223, 127) puts the corner at (736, 412).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

disclaimer::~disclaimer()
{
    ApplicationMenuBar::release(this);
    // Ends showModal even when the window is destroyed without having been closed.
    if (m_loop)
        m_loop->quit();
}

disclaimer* disclaimer::get()
{
    if (!theDisclaimer)
        theDisclaimer = new disclaimer();
    return theDisclaimer;
}

// Region code 3 asks for "DiscT_3" inside "Libs". When the application, the folder or the file is
// missing, the placeholder set in the constructor stays.
void disclaimer::e1_Open()
{
    try {
        const Vers version(1);
        const QString name = QStringLiteral("DiscT_") + QString::number(version.RegionCode);
        const FolderItem application = FolderitemExt::MGetTrueFolderitem(QString());
        if (application.isNil() || !application.Exists())
            return;
        const FolderItem libs = application.TrueChild(QStringLiteral("Libs"));
        if (!libs.Exists())
            return;
        const FolderItem text = libs.TrueChild(name);
        if (!text.Exists())
            return;
        if (StyledTextFile::load(text, *e1->document()) == 0)
            e1->verticalScrollBar()->setValue(0);
    } catch (...) {
        Exc::MR(std::current_exception(), "disclaimer.e1_Open");
    }
}

bool disclaimer::showModal()
{
    // An answer given inside a nested loop (a menu of the bar this window carries, an alert)
    // deletes the closed window there, before this loop sees its end: the answer lives here.
    QEventLoop loop;
    bool agreed = false;
    m_loop = &loop;
    m_agreed = &agreed;
    const QPointer<disclaimer> self(this);
    show();
    raise();
    activateWindow();
    loop.exec();
    // The window may be gone by now. If it is still there, its pointers must not outlive the two
    // locals they point at.
    if (self) {
        m_loop = nullptr;
        m_agreed = nullptr;
    }
    return agreed;
}

void disclaimer::PushButton1_Action()
{
    Masse::EfirstStart = 1;
    if (m_agreed)
        *m_agreed = true;
    // Set before close(), so that closeEvent does not take this for a refusal.
    m_answered = true;
    close();
}

void disclaimer::PushButton2_Action()
{
    m_answered = true;
    close();
    Masse::EfirstStart = 0;
    if (requestQuit)
        requestQuit();
    else
        QCoreApplication::quit();
}

void disclaimer::closeEvent(QCloseEvent* event)
{
    // Closed by the window manager or a key: the user has not agreed.
    if (!m_answered) {
        // Set first: PushButton2_Action calls close() again, and this branch must not run twice.
        m_answered = true;
        QWidget::closeEvent(event);
        if (m_loop)
            m_loop->quit();
        PushButton2_Action();
        return;
    }
    QWidget::closeEvent(event);
    if (m_loop)
        m_loop->quit();
}
