/*
 * Builds small windows of dialog controls one after another and saves a picture of each as a PNG.
 * A table gives each scene a name, a size and a build function that fills the empty window it is
 * handed; the loop after the table makes the window, runs that function, shows the window, grabs
 * it and writes the file. Open handlers are attached while building, before the window is shown.
 * No pixels are compared: the test asks that the picture can be saved and, where the file tool is
 * present, that it is a PNG of the scene's size.
 */
#include "controls/APPLIconCanvas.h"
#include "controls/ButtonClassSmall.h"
#include "controls/Buttonclass.h"
#include "controls/CListbox.h"
#include "controls/CPopupMenu.h"
#include "controls/CheckBoxClass.h"
#include "controls/EinfoeRectangle.h"
#include "controls/GroupBoxClass.h"
#include "controls/HelpButton.h"
#include "controls/Pushbutton12p.h"
#include "controls/StaticText11p.h"
#include "controls/StaticTextClass.h"
#include "controls/StaticTextDialogClass.h"
#include "controls/TembryColorPickerCanvas.h"
#include "controls/TembryThemes.h"
#include "controls/autoscrollcanvas.h"
#include "controls/radiobuttonclass.h"
#include "controls/selfresizeableTextCanvas.h"
#include "controls/staticURL.h"
#include "controls/tembryProgressbar.h"

#include "resources/ProjectPictures.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QEnterEvent>
#include <QIcon>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A palette as the colour picker shows it, with the cell under point framed.
void paletteScene(QWidget& window, const PictureRef& palette, QPoint point)
{
    // The canvas takes the picture's own size, not the scene's 192 by 48, so a larger picture is
    // cut off by the window. The frame is asked for last, when raster, spacing, pen and picture
    // are already set.
    auto* canvas = new TembryColorPickerCanvas(&window);
    canvas->setGeometry(0, 0, palette->width(), palette->height());
    canvas->setRaster(11);
    canvas->setSpace(1);
    canvas->setPensize(3);
    canvas->setPalettepic(palette);
    canvas->frameAt(point);
}

}

// Renders each of these controls into a PNG for a person to look at: into $PENDRIMORY_GALLERY
// when set, else a temporary folder. `file` reads each one back.
TEST(DialogControlsGallery, EveryControlRendersToAPng)
{
    // The themes are a process-wide object: one made by an earlier test is kept, and one made here
    // stays for later tests.
    if (!TembryThemesModul::SThemes)
        TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
    // The desktop's icon theme, which the offscreen platform does not look for by itself.
    const QString savedTheme = QIcon::themeName();
    // Read before anything is changed, because the icon theme and its search paths belong to the
    // whole application and are put back after the last scene.
    const QStringList savedPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(savedPaths + QStringList{QStringLiteral("/usr/share/icons")});
    QIcon::setThemeName(QStringLiteral("Adwaita"));
    // The temporary folder and its pictures are deleted when this object goes out of scope, so
    // pictures last beyond the test only in the folder named by the variable.
    QTemporaryDir temporary;
    const QString folder = qEnvironmentVariableIsSet("PENDRIMORY_GALLERY")
        ? qEnvironmentVariable("PENDRIMORY_GALLERY") : temporary.path();
    // mkpath also creates missing parent folders and succeeds when the folder is already there, as
    // the temporary one is.
    ASSERT_TRUE(QDir().mkpath(folder));

    using Build = std::function<void(QWidget&)>;
    // The controls a build function makes are children of the window it gets, or of a group box in
    // it, so they die with that window and need no delete.
    const struct {
        const char* name;
        QSize size;
        Build build;
    } scenes[] = {
        {"colour-picker-text", {192, 48}, [](QWidget& w) { paletteScene(w, FarbPaletteText(), QPoint(65, 17)); }},
        {"colour-picker-info", {192, 48}, [](QWidget& w) { paletteScene(w, InfoFarbPalette(), QPoint(0, 40)); }},
        {"icon-canvases", {150, 70}, [](QWidget& w) {
             // The icon type is set from the open handler instead of directly. The handler is
             // stored in the canvas it points to, so the captured pointer cannot outlive its
             // target through it.
             auto* appl = new APPLIconCanvas(&w);
             appl->setGeometry(3, 3, 64, 64);
             appl->events.open = [appl] { appl->setIcontype(QStringLiteral("APPL")); };
             auto* caut = new APPLIconCanvas(&w);
             caut->setGeometry(80, 3, 64, 64);
             caut->events.open = [caut] { caut->setIcontype(QStringLiteral("caut")); };
         }},
        {"alert-text", {300, 120}, [](QWidget& w) {
             auto* t = new selfresizeableTextCanvas(&w);
             t->setGeometry(10, 10, 280, 40);
             // The two sentences are parted by a carriage return (13), whereas the credits scene
             // below parts its lines with line feeds.
             t->setText(QStringLiteral("The item \u201cHoliday.jpg\u201d is locked.") + QChar(13)
                 + QStringLiteral("Unlock it in the Get Info window first, then try moving it again."));
             t->redraw();
         }},
        {"credits", {220, 90}, [](QWidget& w) {
             auto* s = new autoscrollcanvas(&w);
             s->setGeometry(10, 10, 200, 70);
             // The background is 220 by 90 like the scene, so it is larger than the 200 by 70
             // canvas. It is filled right away but handed over only in the open handler.
             PictureRef back = newPicture(220, 90);
             back->graphics().setForeColor(QColor(225, 235, 250));
             back->graphics().fillRect(0, 0, 220, 90);
             s->events.open = [s, back] {
                 s->setS(QStringLiteral("Pendrimory\nA file inspector\n\nThanks to everyone who tested it"));
                 s->setWaittime(2);
                 s->setBc(back);
             };
             // This scene shows the window itself, so that the canvas is on screen before the 70
             // update calls. The show in the main loop then finds the window visible already and
             // changes nothing.
             w.show();
             for (int step = 0; step < 70; ++step)
                 s->update();
         }},
        {"links-and-progress", {240, 110}, [](QWidget& w) {
             auto* link = new staticURL(&w);
             link->setText(QStringLiteral("www.example.org"));
             link->setGeometry(10, 8, 200, 18);
             auto* hover = new staticURL(&w);
             hover->setText(QStringLiteral("www.example.org (under the mouse)"));
             hover->setGeometry(10, 30, 220, 18);
             // The hover look needs a mouse that is not there, so the link gets a made-up enter
             // event when it opens. sendEvent delivers it before returning, which is why the event
             // can live on the stack.
             QObject::connect(hover, &staticURL::open, [hover] {
                 QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                 QApplication::sendEvent(hover, &enter);
             });
             auto* help = new HelpButton(&w);
             help->setGeometry(10, 56, 22, 22);
             auto* bar = new tembryProgressbar(&w);
             bar->setGeometry(40, 58, 190, 18);
             // At 4 of 10 the picture holds both a filled and an unfilled stretch.
             bar->setMaximum(10);
             bar->setValue(4);
             auto* box = new EinfoeRectangle(&w);
             box->setGeometry(10, 84, 220, 20);
         }},
        {"bound-list", {260, 110}, [](QWidget& w) {
             auto* list = new CListbox(&w);
             list->setGeometry(5, 5, 250, 100);
             list->setColumnCount(2);
             list->setRowCount(3);
             const char* names[] = {"Holiday", "Family", "Work"};
             for (int row = 0; row < 3; ++row) {
                 // The table takes ownership of the items. The counts come out as 3, 10 and 17 for
                 // rows 0, 1 and 2.
                 list->setItem(row, 0, new QTableWidgetItem(QLatin1String(names[row])));
                 list->setItem(row, 1, new QTableWidgetItem(QString::number(row * 7 + 3)));
             }
             list->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Count")});
             list->cellClick = [](int, int, int, int) { return true; };
             list->CellDoubleClick = [](int, int, int, int) { return true; };
             qint64 tick = 100;
             // The list reads its time from a local variable held by reference, so the test
             // decides how far apart two clicks are, however fast the machine is.
             list->tickCount = [&tick] { return tick; };
             // The rectangle is in the viewport's coordinates, so the clicks below go to the
             // viewport and not to the list. The point is the middle of the "Family" cell.
             const QPoint at = list->visualItemRect(list->item(1, 0)).center();
             w.show();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             // The first click came at tick 100 and the second comes at 105, on the same point of
             // the same cell.
             tick += 5;
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             // The list lives on after this function returns, but tick does not. The clock is
             // replaced by one without captures so that a later reading does not touch a dead
             // variable.
             list->tickCount = [] { return qint64(0); };
         }},
        {"dialog-controls", {330, 200}, [](QWidget& w) {
             auto* group = new GroupBoxClass(&w);
             group->setTitle(QStringLiteral("Previews"));
             group->setGeometry(10, 5, 310, 95);
             // Positions inside the group count from its corner: the check box at 10, 20 lands at
             // 20, 25 in the window, as the group stands at 10, 5.
             auto* check = new CheckBoxClass(group);
             check->setText(QStringLiteral("Make previews of movies"));
             check->setGeometry(10, 20, 280, 20);
             // The box is ticked only when it opens, while the radio button below is set at once;
             // the picture shows both ways of setting a state.
             QObject::connect(check, &CheckBoxClass::Open, [check] { check->setChecked(true); });
             auto* radio = new radiobuttonclass(group);
             radio->setText(QStringLiteral("Small font"));
             radio->setGeometry(10, 42, 140, 20);
             radio->setChecked(true);
             auto* radio2 = new radiobuttonclass(group);
             radio2->setText(QStringLiteral("Big font"));
             radio2->setGeometry(150, 42, 140, 20);
             auto* popup = new CPopupMenu(group);
             popup->addItems({QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("Counter")});
             popup->setGeometry(10, 66, 120, 24);
             popup->silentListindex(1);
             auto* label = new StaticText11p(group);
             label->setText(QStringLiteral("Rename by:"));
             label->setGeometry(140, 70, 160, 16);
             auto* small = new StaticTextClass(&w);
             small->setText(QStringLiteral("Small label, 10 pixels"));
             small->setGeometry(10, 104, 200, 14);
             auto* dialog = new StaticTextDialogClass(&w);
             dialog->setText(QStringLiteral("Template name:"));
             dialog->setGeometry(10, 120, 200, 16);
             auto* ok = new Pushbutton12p(&w);
             ok->setText(QStringLiteral("OK"));
             ok->setGeometry(240, 160, 80, 28);
             auto* cancel = new Buttonclass(&w);
             cancel->setText(QStringLiteral("Cancel"));
             cancel->setGeometry(150, 160, 80, 28);
             auto* reset = new ButtonClassSmall(&w);
             reset->setText(QStringLiteral("Reset"));
             reset->setGeometry(10, 160, 80, 22);
         }},
    };
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.name);
        // A fresh window for each scene keeps controls, focus and palette of one scene out of the
        // next.
        QWidget window;
        window.setAutoFillBackground(true);
        QPalette background = window.palette();
        // A fixed grey keeps the background independent of the desktop's colours. It is set before
        // the build, so the children inherit it.
        background.setColor(QPalette::Window, QColor(236, 236, 236));
        window.setPalette(background);
        window.resize(scene.size);
        scene.build(window);
        window.show();
        const QString path = QDir(folder).filePath(QStringLiteral("dialog-%1.png").arg(QLatin1String(scene.name)));
        ASSERT_TRUE(window.grab().save(path, "PNG"));
        // Without the tool on the machine this check is skipped and the saved file alone counts.
        if (Fixtures::hasTool(QStringLiteral("file"))) {
            // With -b the tool leaves out the file name, so its answer starts with the type. For
            // the first scene it has to begin with "PNG image data, 192 x 48", which holds as long
            // as one widget unit is one pixel.
            const auto seen = Fixtures::runTool(QStringLiteral("file"), {QStringLiteral("-b"), path});
            EXPECT_TRUE(seen.out.startsWith(QStringLiteral("PNG image data, %1 x %2")
                                                .arg(scene.size.width()).arg(scene.size.height()).toUtf8()))
                << seen.out.constData();
        }
    }
    QIcon::setThemeName(savedTheme);
    QIcon::setThemeSearchPaths(savedPaths);
}
