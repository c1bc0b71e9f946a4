/*
 * Runs the modal editor for permission sets. The constructor builds the window with fixed
 * geometry, and run() places it from the remembered values, loads the stored sets and blocks in a
 * nested event loop until the window has closed. OK saves the list and closes only if that worked,
 * while Cancel closes directly; both go through closeEvent, which remembers the geometry and ends
 * the loop. The list calls back through drawString, which drives the text line and the two row
 * buttons.
 */
#include "permissions/TembryPermCustomizer.h"

#include "controls/HelpButton.h"
#include "controls/TembryButton.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "permissions/PermListbox.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "windows/DialogLockGuard.h"
#include "windows/WindowModul.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer turns null by itself when the window is destroyed, so get() then builds a new one
// instead of returning a dead pointer.
QPointer<TembryPermCustomizer> g_open;

constexpr int kWidth = 683;
constexpr int kHeight = 159;
constexpr int kMinWidth = 673;
constexpr int kMinHeight = 150;
constexpr int kMaxWidth = 673;   // a stored width lies strictly between this and the minimum: never
constexpr int kMaxHeight = 300;
constexpr int kSaveMenuOperation = 458;

// The picture is fetched in the button's open event, not here, and an exception from fetching it
// ends in Exc::MR, so a picture that fails does not stop the window from being built.
TembryButton* toolButton(QWidget* parent, const QRect& frame, PictureRef (*symbol)(), const char* tooltip)
{
    auto* button = new TembryButton(parent);
    button->setGeometry(frame);
    button->setButtonType(15);
    button->setBalloonhelp(QString::fromLatin1(tooltip));
    button->events.open = [button, symbol] {
        try {
            button->setMaskIcon(symbol());
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("TembryPermCustomizer.button_open"));
        }
    };
    return button;
}

}

TembryPermCustomizer::TembryPermCustomizer()
{
    setWindowTitle(QStringLiteral("Customize Permissions"));
    resize(kWidth, kHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    // It may not be made wider than it opens, so its list is never cut.
    setMaximumSize(kWidth, kMaxHeight);

    lb = new PermListbox(this);
    lb->setObjectName(QStringLiteral("lb"));
    lb->setGeometry(4, 7, 674, 95);
    st1 = new QLabel(this);
    st1->setObjectName(QStringLiteral("st1"));
    st1->setGeometry(4, 107, 673, 22);
    plus = toolButton(this, QRect(5, 132, 35, 18), &XBplus, "Add new entry");
    Minus = toolButton(this, QRect(46, 132, 35, 18), &XBminus, "Delete menu entry");
    TembryButton3 = toolButton(this, QRect(98, 132, 35, 18), &XBduplizieren, "Duplicate menu entry");
    // Both start disabled; afterwards only lb_drawString changes their state.
    Minus->setEnabled(false);
    TembryButton3->setEnabled(false);
    Help1 = new HelpButton(this);
    Help1->setGeometry(418, 132, 24, 24);
    Help1->setHs(QStringLiteral("39"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    cancelButton->setGeometry(480, 132, 90, 20);
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(578, 132, 90, 20);

    lb->drawString = [this](const QString& text, bool enabled) { lb_drawString(text, enabled); };
    plus->events.action = [this] { lb->sets().AddARow(); };
    Minus->events.action = [this] { lb->sets().deleteRows(); };
    TembryButton3->events.action = [this] { lb->sets().duplicateRow(); };
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    connect(OK, &QPushButton::clicked, this, [this] { closeme(); });
}

TembryPermCustomizer::~TembryPermCustomizer() = default;

TembryPermCustomizer* TembryPermCustomizer::get()
{
    // The window is made without a parent, so no other widget deletes it; run() does so after its
    // loop.
    if (!g_open)
        g_open = new TembryPermCustomizer();
    return g_open;
}

void TembryPermCustomizer::showwin()
{
    try {
        get()->run();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryPermCustomizer.showwin"));
    }
}

void TembryPermCustomizer::place()
{
    // A stored 0 in either coordinate counts as no remembered position, and the window is then not
    // moved.
    if (Masse::ew31x != 0 && Masse::ew31y != 0) {
        int left = Masse::ew31x;
        int top = Masse::ew31y;
        WindowModul::MWpos(this, left, top, true);
        Masse::ew31x = left;
        Masse::ew31y = top;
    }
    int height = this->height();
    int width = this->width();
    // Both bounds are exclusive: a stored 200 is taken, while 150, 300 or an unset 0 leaves the
    // opening height of 159.
    if (Masse::ew31h > kMinHeight && Masse::ew31h < kMaxHeight)
        height = Masse::ew31h;
    if (Masse::ew31w > kMinWidth && Masse::ew31w < kMaxWidth)
        width = Masse::ew31w;
    resize(width, height);
}

void TembryPermCustomizer::run()
{
    // The window may be destroyed while the nested loop runs, so members may be touched after the
    // loop only once self has been checked.
    QPointer<TembryPermCustomizer> self(this);
    {
        const DialogLockGuard lock(1, this);
        place();
        QEventLoop loop;
        // The loop is a local of this block; finish() quits it and sets m_loop back to null, which
        // is also what isRunning() reads.
        m_loop = &loop;
        // Qt applies a change of modality only when a window is shown, so this must come before
        // show().
        setWindowModality(Qt::ApplicationModal);
        show();
        lb->sets().load();
        loop.exec();
    }
    if (!self)
        return;
    // Each opening starts from what is stored, never from a cancelled opening's edits.
    g_open = nullptr;
    // The deletion waits until control is back in an event loop, which is why g_open is cleared
    // first: until then get() would hand out this finished window.
    deleteLater();
}

void TembryPermCustomizer::closeme()
{
    const int error = lb->sets().save();
    if (error != 0) {
        // The window stays with its edits, so the user can try again or copy them.
        MacErrors::Mdialog2(true, MacErrors::MreturnTextForErrNumber(error, kSaveMenuOperation, FolderItem()),
                            QStringLiteral("OK"), QString(), QString());
        return;
    }
    close();
}

void TembryPermCustomizer::cancel()
{
    close();
}

void TembryPermCustomizer::closeEvent(QCloseEvent* event)
{
    // Remembered on each close, cancelled ones included, for place() to read at the next opening.
    Masse::ew31h = height();
    Masse::ew31w = width();
    Masse::ew31x = x();
    Masse::ew31y = y();
    StandardWin::closeEvent(event);
    // If the base class refuses the event, the window stays open and the loop has to keep running.
    if (event->isAccepted())
        finish();
}

// A second call finds m_loop null and does nothing. The quit only takes effect once the event
// being handled returns, so run() continues after the close is complete.
void TembryPermCustomizer::finish()
{
    if (m_loop)
        m_loop->quit();
    m_loop = nullptr;
}

void TembryPermCustomizer::lb_drawString(const QString& text, bool enabled)
{
    st1->setText(text);
    Minus->setEnabled(enabled);
    TembryButton3->setEnabled(enabled);
    Minus->redraw();
}
