/*
 * Shows the counts of a text in one small floating window. A view reaches it through the hook set
 * by install(), which leads to showFor(): that finds or makes the window, places it, shows it and
 * then fills both columns from Textstatclass. The position lives in Masse, where 0, 0 stands for
 * no stored place.
 */
#include "text/wordstat.h"

#include "controls/ControlPlacing.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"
#include "text/Textmodul.h"
#include "text/Textstatclass.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowGroups.h"
#include "windows/WindowModul.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>

#include <exception>

namespace {

// Turns null by itself once the closed window has been deleted, so get() then makes another.
QPointer<wordstat>& theStatisticsWindow()
{
    static QPointer<wordstat> window;
    return window;
}

QLabel* column(QWidget* parent, const char* name, const QRect& place)
{
    auto* label = ControlPlacing::place<QLabel>(parent, name, place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(12);   // pixels, as every text size of the program
    label->setFont(font);
    return label;
}

}

// The columns fit the fixed size: the values end at 110 + 72 = 182 of 186 pixels across, and both
// columns end at 5 + 86 = 91, the full height.
wordstat::wordstat()
    : StandardWin(nullptr, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Text statistics"));
    setObjectName(QStringLiteral("wordstat"));
    setMinimumSize(64, 64);
    resize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    s1 = column(this, "s1", {5, 5, 102, 86});
    S2 = column(this, "S2", {110, 5, 72, 86});
}

wordstat* wordstat::get()
{
    QPointer<wordstat>& window = theStatisticsWindow();
    if (!window) {
        window = new wordstat();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

wordstat* wordstat::existing()
{
    return theStatisticsWindow();
}

void wordstat::install()
{
    Textmodul::showTextStatistics = [](const QString& text) { showFor(text); };
}

void wordstat::showFor(const QString& text)
{
    try {
        wordstat* window = get();
        if (Masse::ew35x != 0 || Masse::ew35y != 0) {
            int left = Masse::ew35x;
            int top = Masse::ew35y;
            WindowModul::MWpos(window, left, top, true);
        } else if (!window->isVisible()) {
            // Never placed by the user: the middle of the main screen's free area.
            const QList<ScreenArea> screens = WindowModul::screenAreas();
            if (!screens.isEmpty()) {
                QRect place(QPoint(), window->size());
                // With the free area centred on 960, 540, the window of 186 by 91 gets its top
                // left corner at 868, 495.
                place.moveCenter(screens.first().available.center());
                window->move(place.topLeft());
            }
        }
        window->openWindow();
        window->show();
        window->raise();
        // Set only after the first placing and showing, so that moves made by the program up to
        // here are not recorded as the user's choice.
        window->Amoving = true;
        const Textstatclass counts(text);
        window->s1->setText(Textstatclass::labels());
        window->S2->setText(counts.values());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("wordstat.showFor"));
    }
}

void wordstat::open()
{
    TBMacWindows::SetWindowGroup(this, WindowGroups::kGlobalFloatingGroup);
}

void wordstat::moveEvent(QMoveEvent* event)
{
    StandardWin::moveEvent(event);
    if (Amoving) {
        Masse::ew35x = geometry().x();
        Masse::ew35y = geometry().y();
    }
}

void wordstat::closeEvent(QCloseEvent* event)
{
    StandardWin::closeEvent(event);
    // A refused close keeps the window, so its position is stored only for an accepted one.
    if (!event->isAccepted())
        return;
    Masse::ew35x = geometry().x();
    Masse::ew35y = geometry().y();
}
