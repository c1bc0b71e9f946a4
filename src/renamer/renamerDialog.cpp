/*
 * Edits a rename template through six groups of controls, either alone or as the rows of the
 * stored template list. Showstring spreads a template over the controls and calcString puts it
 * together again; nearly every change ends in calc, which checks the fields, writes the selected
 * list row in list mode and refreshes the example. The flag loaded mutes calc while code fills
 * controls, so it has to be restored after each fill. A run goes through a prepare method, exec
 * and finish, which hands out returnstring and retires the dialog. A group counts as on when its
 * frame is enabled.
 */
#include "renamer/renamerDialog.h"

#include "commands/RenameRules.h"
#include "controls/CCheckbox.h"
#include "controls/CPopupMenu.h"
#include "controls/HCMenu.h"
#include "controls/HelpButton.h"
#include "controls/ListboxModel.h"
#include "controls/TembryButton.h"
#include "controls/TexteditClass.h"
#include "formats/PickListText.h"
#include "formats/RenameTemplate.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/ListboxPopUpManager.h"
#include "infolist/MenuListbox.h"
#include "infolist/iptcvariableMenu.h"
#include "inspector/XZelmoArray.h"
#include "multimedia/SystemBeep.h"
#include "renamer/Exampleclass.h"
#include "renamer/LittleArrows.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <algorithm>

// A QPointer, so it falls back to null by itself if the dialog is deleted by some other way than
// finish.
QPointer<renamerDialog> renamerDialog::s_instance;

namespace {

constexpr int kGroupFrame = 101;
constexpr int kGroupCheck = 1;
constexpr int kListIconButton = 15;
constexpr int kListHeaderBar = 10;
constexpr int kDialogMenuArrow = 21;

// The index is the group number shared by g, sb, kFrames, kBoxes and the group members of the
// tables below; a new order here must be made in all of them.
const char* const kGroupTitles[] = {"Replace Area", "Search & Replace", "Search & Replace Chars",
                                    "Rename Sequentially", "Prepend/Append", "Change Case"};

// Designed geometry in window coordinates of the list-mode layout.
constexpr QRect kFrames[] = {{187, 4, 413, 55},   {188, 68, 412, 82},  {188, 162, 412, 77},
                             {188, 252, 412, 136}, {188, 400, 412, 56}, {188, 465, 412, 52}};
// Same order as kFrames. These are placed in part2 and not in the frames, so a box can still be
// clicked while its frame is disabled.
constexpr QRect kBoxes[] = {{215, 3, 325, 19},  {215, 67, 357, 22},  {215, 161, 357, 23},
                            {215, 251, 372, 22}, {215, 399, 325, 24}, {215, 464, 325, 19}};

struct FieldPlace {
    int group;
    QRect rect;
};
// The index is the field number in Ae, which Showstring, calcString and the handlers use as a
// literal. Fields 10 to 12 belong to group 0, so the order does not follow the groups; insert new
// fields at the end.
constexpr FieldPlace kFieldPlaces[] = {
    {1, {282, 94, 100, 21}},  {1, {473, 94, 100, 21}},  {2, {282, 188, 100, 21}}, {2, {473, 188, 100, 21}},
    {3, {282, 278, 291, 21}}, {3, {282, 306, 100, 21}}, {3, {473, 306, 100, 21}}, {3, {282, 333, 100, 21}},
    {4, {281, 426, 100, 21}}, {4, {473, 426, 100, 21}}, {0, {281, 30, 22, 21}},   {0, {350, 30, 22, 21}},
    {0, {472, 30, 100, 21}},
};

struct VariablePlace {
    int field;
    QPoint at;
};
// Names the fields that have a variable button. The button's group comes from kFieldPlaces, so
// field 12 puts its button into the frame of group 0.
constexpr VariablePlace kVariablePlaces[] = {
    {1, {576, 94}}, {4, {576, 277}}, {7, {386, 333}}, {8, {385, 425}}, {9, {576, 425}}, {12, {575, 30}},
};

struct LabelPlace {
    int group;
    const char* text;
    QRect rect;
    Qt::Alignment alignment = Qt::AlignLeft;
};
constexpr LabelPlace kLabels[] = {
    {0, "Characters from", {191, 30, 86, 20}}, {0, "Replace with", {392, 30, 73, 21}}, {0, "to", {313, 30, 28, 20}, Qt::AlignRight},
    {1, "Search for", {192, 94, 86, 20}},      {1, "Replace with", {398, 94, 70, 20}}, {1, "Occurence", {398, 121, 70, 20}},
    {2, "Search for", {192, 188, 86, 20}},     {2, "Replace with", {398, 188, 70, 20}},
    {3, "Prepend", {192, 278, 86, 20}},        {3, "Start number", {192, 306, 86, 20}},
    {3, "Incrementor", {398, 306, 70, 20}},    {3, "Append", {192, 333, 86, 20}},
    {3, "Positioning", {192, 360, 86, 20}},    {4, "Prepend", {192, 426, 86, 20}},
    {4, "Append", {407, 426, 61, 21}},         {5, "Case", {192, 489, 86, 20}},
};

// text is what the popup shows; tag is the item's data and the word written into the template, so
// text may change freely while a changed tag no longer matches stored templates.
struct Row {
    const char* text;
    const char* tag;
};
constexpr Row kOccurrences[] = {{"All", "RNRepAll"}, {"First", "RNRepFirst"}, {"Last", "RNRepLast"}};
// RNSeqAppS serves twice in a sequence: here as a value of RNSeqPos, and in calcString as the name
// of the element that holds field 7.
constexpr Row kPositions[] = {{"Replace original", "RNseqrepO"}, {"Prepend", "RNSeqPre"}, {"Append", "RNSeqAppS"}};
// Here the tag is the name of an element of its own, not a value as in the two tables above. The
// empty tag of row 0 writes nothing.
constexpr Row kCases[] = {{"No change", ""}, {"Uppercase", "RNUppercase"}, {"Lowercase", "RNLowerCase"},
                          {"Titlecase", "RNCapitalize"}};

// Where part2 and PagePanel1 stand in the designed layout. Subtracting them turns designed
// coordinates into coordinates of the panel, which stay right when MOpen moves part2.
const QPoint kPart2(renamerDialog::kPanelWidth, 0);
const QPoint kPanel(-1, 0);

// rect is in window coordinates; the parent stands at origin in the same coordinates.
void place(QWidget* widget, const QPoint& origin, const QRect& rect)
{
    // A label designed at (191, 30) in the frame at (187, 4) lands at (4, 26) inside that frame.
    widget->setGeometry(rect.translated(-origin));
}

// The interface font at the designed size, in pixels as every text size of the program.
QFont systemFont(int pixels)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

// The value goes in as it is, without escaping, which is why checkFields refuses fields that hold
// tags of the stored form.
QString element(const QString& name, const QString& value)
{
    return RenamerModul::XMLsTag(name) + value + RenamerModul::XMLeTag(name);
}

template <std::size_t N>
void fillRows(CPopupMenu* popup, const Row (&rows)[N])
{
    // The tag is kept as item data, where selectByTag and selectedTag find it.
    for (const Row& row : rows)
        popup->addItem(QLatin1String(row.text), QLatin1String(row.tag));
    popup->silentListindex(0);
}

// The row whose tag equals value; the last match wins, row 0 without one.
void selectByTag(CPopupMenu* popup, const QString& value)
{
    // Without a match the popup is left alone; row 0 comes from null(), which Showstring runs
    // before it selects anything.
    for (int row = 0; row < popup->count(); ++row) {
        if (popup->itemData(row).toString() == value)
            popup->silentListindex(row);
    }
}

// Empty without a current row or for a row without a tag; calcString then leaves the element out.
QString selectedTag(const CPopupMenu* popup)
{
    return popup->currentIndex() >= 0 ? popup->currentData().toString() : QString();
}

// Reads a number leniently and cuts off the fraction: " 3 " gives 3, 2.7 gives 2, and empty or
// other text gives 0.
int numberOf(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? int(value) : 0;
}

// Such rows open or close a submenu in the list and hold no template, so the editor must neither
// show nor overwrite them.
bool isSubmenuRow(const QString& line)
{
    return PickListText::hasTag(line, QLatin1String(PickListText::kSubMenu))
        || PickListText::hasTag(line, QLatin1String(PickListText::kSubMenuEnd));
}

}

// Made on first use and again after finish has let the last one go, so a reference must not be
// kept beyond one run.
renamerDialog& renamerDialog::instance()
{
    if (!s_instance)
        s_instance = new renamerDialog();
    return *s_instance;
}

// Unlike instance(), creates nothing and returns null when no dialog is there.
renamerDialog* renamerDialog::existing()
{
    return s_instance.data();
}

renamerDialog::renamerDialog()
{
    setWindowTitle(QStringLiteral("Rename Items"));
    // Title and size are those of list mode; MOpen sets both again for the mode in use.
    setFixedSize(kWidth, kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    createControls();
}

renamerDialog::~renamerDialog() = default;

// Makes the controls of both modes once; MOpen later only shows, hides and moves them. Parents
// come before children, and each place call takes the parent's designed origin.
void renamerDialog::createControls()
{
    PagePanel1 = new QWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    place(PagePanel1, {}, {-1, 0, kPanelWidth, 423});
    part2 = new QWidget(this);
    part2->setObjectName(QStringLiteral("part2"));
    place(part2, {}, {kPanelWidth, 0, kSingleWidth, kSingleHeight});

    for (int i = 0; i < kGroups; ++i) {
        g[i] = new TembryButton(part2);
        g[i]->setObjectName(QStringLiteral("g%1").arg(i));
        g[i]->setButtonType(kGroupFrame);
        g[i]->setCaption(QLatin1String(kGroupTitles[i]));
        place(g[i], kPart2, kFrames[i]);
        // Groups start off. In Qt a disabled parent disables its children, so this one flag locks
        // the fields, popups and variable buttons of the group.
        g[i]->setEnabled(false);
    }
    for (const LabelPlace& label : kLabels) {
        auto* text = new QLabel(QLatin1String(label.text), g[label.group]);
        text->setFont(systemFont(11));
        // "to" starts under the arrows of the field before it: it keeps to the field after it.
        text->setAlignment(label.alignment | Qt::AlignVCenter);
        // The designed place, grown to the text where this machine's font is wider.
        QRect rect = label.rect;
        // Only the width grows and the left edge stays: a text 95 pixels wide in a place of 86
        // gets 95.
        rect.setWidth(std::max(rect.width(), text->fontMetrics().horizontalAdvance(text->text())));
        place(text, kFrames[label.group].topLeft(), rect);
    }
    for (int i = 0; i < kFields; ++i) {
        const FieldPlace& at = kFieldPlaces[i];
        Ae[i] = new TexteditClass(TexteditClass::Lines::Single, g[at.group]);
        Ae[i]->setObjectName(QStringLiteral("Ae%1").arg(i));
        Ae[i]->setFont(systemFont(11));
        place(Ae[i], kFrames[at.group].topLeft(), at.rect);
        // Fires for single fields while Showstring fills them, too; calc returns at once then
        // because loaded is false.
        connect(Ae[i], &TexteditClass::Selchange, this, [this] { calc(); });
        connect(Ae[i], &TexteditClass::Textchange, this, [this] { calc(); });
        Ae[i]->onKeydown = [this, i](const QString&) {
            Ae_KeyDown(i);
            return false;
        };
    }
    for (const VariablePlace& at : kVariablePlaces) {
        // Placed in the frame of its field, so the button is disabled together with the group.
        const int group = kFieldPlaces[at.field].group;
        auto* button = new TembryButton(g[group]);
        button->setObjectName(QStringLiteral("Xpop%1").arg(at.field));
        button->setArrow(kDialogMenuArrow);
        button->setDrawmenuArrow(true);
        place(button, kFrames[group].topLeft(), {at.at, QSize(20, 20)});
        const int field = at.field;
        button->events.mousedown = [this, field](int, int) {
            Xpop_MouseDown(field);
            return false;
        };
        // Stored under the field's number, not under its place in the table, because
        // Xpop_MouseDown gets the field.
        Xpop[field] = button;
    }
    LittleArrows1 = new LittleArrows(g[0]);
    place(LittleArrows1, kFrames[0].topLeft(), {307, 29, 13, 23});
    // The arrows change fields 10 and 11 through their own handlers, which hold the lower limit
    // for the start of the area.
    LittleArrows1->Up = [this] { LittleArrows1_Up(); };
    LittleArrows1->Down = [this] { LittleArrows1_Down(); };
    LittleArrows2 = new LittleArrows(g[0]);
    place(LittleArrows2, kFrames[0].topLeft(), {375, 29, 13, 23});
    LittleArrows2->Up = [this] { LittleArrows2_Up(); };
    LittleArrows2->Down = [this] { LittleArrows2_Down(); };

    Ac = new CCheckbox(g[1]);
    Ac->setText(QStringLiteral("Case sensitiv"));
    place(Ac, kFrames[1].topLeft(), {281, 121, 110, 20});
    Apop = new CPopupMenu(g[1]);
    place(Apop, kFrames[1].topLeft(), {474, 121, 119, 20});
    fillRows(Apop, kOccurrences);
    Bc = new CCheckbox(g[2]);
    Bc->setText(QStringLiteral("Case sensitiv"));
    place(Bc, kFrames[2].topLeft(), {280, 214, 116, 20});
    Cpop = new CPopupMenu(g[3]);
    place(Cpop, kFrames[3].topLeft(), {283, 360, 121, 20});
    fillRows(Cpop, kPositions);
    Epop = new CPopupMenu(g[5]);
    place(Epop, kFrames[5].topLeft(), {282, 489, 121, 20});
    fillRows(Epop, kCases);
    for (CCheckbox* box : {Ac, Bc}) {
        box->setFont(systemFont(11));
        connect(box, &CCheckbox::Action, this, [this] { calc(); });
    }
    for (CPopupMenu* popup : {Apop, Cpop, Epop})
        popup->setFont(systemFont(11));
    // The popups are connected after fillRows, so filling them reaches no handler. Cpop has one of
    // its own because the position also decides whether the other groups may be used.
    connect(Cpop, &CPopupMenu::change, this, [this] { Cpop_Change(); });
    connect(Apop, &CPopupMenu::change, this, [this] { calc(); });
    connect(Epop, &CPopupMenu::change, this, [this] { calc(); });

    // The boxes lie over the frames' top edges, so they are made after them.
    for (int i = 0; i < kGroups; ++i) {
        sb[i] = new TembryButton(part2);
        sb[i]->setObjectName(QStringLiteral("sb%1").arg(i));
        sb[i]->setButtonType(kGroupCheck);
        // The box flips its own state on a click; sb_action then brings the frame in line with it.
        sb[i]->setToggles(true);
        sb[i]->setCaption(QLatin1String(kGroupTitles[i]));
        place(sb[i], kPart2, kBoxes[i]);
        sb[i]->events.action = [this, i] { sb_action(i); };
    }

    Ex = new Exampleclass(part2);
    Ex->setObjectName(QStringLiteral("Ex"));
    place(Ex, kPart2, {188, 527, 412, 63});
    Help1 = new HelpButton(part2);
    Help1->setHs(QStringLiteral("43"));
    place(Help1, kPart2, {188, 602, 22, 22});
    Xpop2 = new TembryButton(part2);
    Xpop2->setObjectName(QStringLiteral("Xpop2"));
    Xpop2->setArrow(kDialogMenuArrow);
    Xpop2->setDrawmenuArrow(true);
    Xpop2->setBalloonhelp(QStringLiteral("Rename Templates"));
    place(Xpop2, kPart2, {230, 602, 20, 20});
    Xpop2->events.mousedown = [this](int, int) {
        Xpop2_MouseDown();
        return false;
    };
    save = new QPushButton(QStringLiteral("Save"), part2);
    cancel = new QPushButton(QStringLiteral("Cancel"), part2);
    OK = new QPushButton(QStringLiteral("OK"), part2);
    place(save, kPart2, {279, 602, 95, 20});
    place(cancel, kPart2, {401, 602, 95, 20});
    place(OK, kPart2, {505, 602, 95, 20});
    for (QPushButton* button : {save, cancel, OK}) {
        button->setFont(systemFont(13));
        // Buttons in a QDialog are auto-default unless told otherwise, and Return in a field would
        // press one of them and could end the dialog.
        button->setAutoDefault(false);
    }
    connect(OK, &QPushButton::clicked, this, [this] { OK_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cancel_Action(); });
    connect(save, &QPushButton::clicked, this, [this] { save_Action(); });

    auto* st1 = new QLabel(PagePanel1);
    place(st1, kPanel, {4, 358, 100, 20});
    head = new TembryButton(PagePanel1);
    head->setButtonType(kListHeaderBar);
    head->setCaption(QStringLiteral("Menu Items"));
    head->setDrawstartline(true);
    head->setDrawendline(true);
    place(head, kPanel, {4, 4, 168, 17});
    el = new MenuListbox(PagePanel1);
    el->setObjectName(QStringLiteral("el"));
    el->setFont(systemFont(11));
    place(el, kPanel, {4, 21, 168, 305});
    // button is the address of the member to fill, so one loop can make the five buttons and still
    // set plus, minus, dup, b1 and b2.
    const struct {
        TembryButton** button;
        const char* name;
        const char* tip;
        PictureRef (*picture)();
        int x;
    } listButtons[] = {
        {&plus, "plus", "Add new entry", &XBplus, 4},
        {&minus, "minus", "Delete menu entry", &XBminus, 32},
        {&dup, "dup", "Duplicate menu entry", &XBduplizierenS, 60},
        {&b1, "b1", "Sbmenu start", &XBsubmenStart, 120},
        {&b2, "b2", "Submenu end", &XBsubmenEnde, 148},
    };
    for (const auto& made : listButtons) {
        auto* button = new TembryButton(PagePanel1);
        button->setObjectName(QLatin1String(made.name));
        button->setButtonType(kListIconButton);
        button->setBalloonhelp(QLatin1String(made.tip));
        // Caught for each button, so a picture that fails costs only the icon; the member is still
        // set, and the lines after the loop can use it.
        try {
            button->setMaskIcon(made.picture());
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.picture"));
        }
        place(button, kPanel, {made.x, 336, 24, 16});
        *made.button = button;
    }
    // These need the members that the loop has just set.
    plus->events.action = [this] { el->AddARow(0); };
    minus->events.action = [this] { el->deleteRows(); };
    dup->events.action = [this] { el->duplicateRow(); };
    b1->events.action = [this] { el->createSub(); };
    b2->events.action = [this] { el->createSubend(); };
    connect(&el->model(), &ListboxModel::selectionChanged, this, [this] { el_Change(); });
    el->eshowstring = [this](const QString& line) { el_eshowstring(line); };
}

// Opening and closing.

void renamerDialog::prepareTemplate(const QString& renameTemplate, XZelmoArray* items)
{
    gXia = items;
    gbig = false;
    MOpen();
    Showstring(renameTemplate);
    loaded = true;
    // Showstring returns early for an empty template, so the example is worked out here for that
    // case.
    calc();
}

// List mode. The boxes stay locked until el_Change sees a template row selected, since without one
// there is nothing to write the edits to.
void renamerDialog::prepareList(const QString& listText, XZelmoArray* items)
{
    gXia = items;
    gbig = true;
    MOpen();
    globalrunning::ccc(QStringLiteral("•••••start ") + listText);
    el->setText(listText);
    activateAll(false);
    loaded = true;
}

// Blocks in exec and returns the edited template. Cancel and an error both give an empty string,
// which the caller has to take as nothing to do.
QString renamerDialog::MShowAndCalcfromstring(const QString& renameTemplate, const QString& second,
                                              XZelmoArray* items)
{
    Q_UNUSED(second)
    try {
        prepareTemplate(renameTemplate, items);
        exec();
        return finish();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.MShowAndCalcfromstring"));
        finish();
        return {};
    }
}

// Blocks in exec and returns the whole list text, or -1 to leave the stored list alone. An empty
// string is a real answer here: a list without rows.
QString renamerDialog::MShowMod(const QString& listText, XZelmoArray* items)
{
    try {
        prepareList(listText, items);
        exec();
        return finish();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.MShowMod"));
        finish();
        // Anything else would let the caller write it over the stored templates.
        return QStringLiteral("-1");
    }
}

QString renamerDialog::finish()
{
    // Copied before close(), because closeEvent may set returnstring to the cancel value.
    const QString result = returnstring;
    if (isVisible())
        close();
    if (s_instance == this) {
        // Cleared at once so that instance() makes a new dialog from now on, while deleteLater
        // keeps this one alive for the callers still on the stack.
        s_instance = nullptr;
        deleteLater();
    }
    return result;
}

void renamerDialog::MOpen()
{
    try {
        // No row has been shown yet, so the first selection, row 0 included, counts as a change in
        // el_Change.
        oldrow = -1;
        // Zero in either coordinate counts as no remembered place, and the window is then left
        // where it would open by itself.
        if (Masse::ew52x != 0 && Masse::ew52y != 0) {
            int left = Masse::ew52x;
            int top = Masse::ew52y;
            WindowModul::MWpos(this, left, top, true);
            // Written back after the call, so a place that MWpos changed is the one remembered.
            Masse::ew52x = left;
            Masse::ew52y = top;
        }
        if (gbig) {
            PagePanel1->show();
            // Moving part2 carries its children along, since they are placed relative to it. List
            // mode puts it right of the panel; template mode puts it at the left edge and shrinks
            // the window to it.
            part2->move(kPanelWidth, 0);
            setFixedSize(kWidth, kHeight);
            setWindowTitle(QStringLiteral("Modify Renamer Templates"));
            // Loading a stored template and saving a new one belong to template mode; in list mode
            // the rows themselves are edited.
            Xpop2->hide();
            save->hide();
        } else {
            PagePanel1->hide();
            part2->move(0, 0);
            setFixedSize(part2->size());
            setWindowTitle(QStringLiteral("Rename Items"));
            Xpop2->show();
            save->show();
        }
        el->shownames(true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.MOpen"));
    }
}

void renamerDialog::OK_Action()
{
    if (m_refused) {
        SystemBeep::current().beep();
        return;
    }
    if (gbig) {
        // An open cell editor is closed before getText, so the text is read from the list and not
        // beside a running edit.
        el->setFocus();
        el->closeActiveCell();
        returnstring = el->getText();
    } else {
        returnstring = calcString();
    }
    // Set before accept(), so that a close event does not replace the result with the cancel
    // value.
    m_closing = true;
    accept();
}

void renamerDialog::cancel_Action()
{
    // The two modes need different cancel values: an empty list text would be a valid list, so
    // list mode answers -1.
    returnstring = gbig ? QStringLiteral("-1") : QString();
    m_closing = true;
    // Calls the base class by name; a plain reject() would come back here through the override and
    // never end.
    QDialog::reject();
}

void renamerDialog::reject()
{
    // Escape or the window's close box: a cancel, so the stored templates are never emptied.
    cancel_Action();
}

void renamerDialog::closeEvent(QCloseEvent* event)
{
    // Without OK or Cancel the close counts as a cancel. The position is remembered either way and
    // used by the next MOpen.
    if (!m_closing)
        returnstring = gbig ? QStringLiteral("-1") : QString();
    Masse::ew52x = x();
    Masse::ew52y = y();
    QDialog::closeEvent(event);
}

void renamerDialog::mousePressEvent(QMouseEvent* event)
{
    // A press on the bare window takes the focus away from the field or list that had it.
    setFocus(Qt::MouseFocusReason);
    QDialog::mousePressEvent(event);
}

// Template and controls.

void renamerDialog::setGroup(int group, bool on)
{
    sb[group]->setOn(on);
    sb[group]->update();
    g[group]->setEnabled(on);
}

// Puts the controls back to an empty template with the groups off. calc stays muted meanwhile, as
// it would otherwise write half-cleared templates into the selected list row.
void renamerDialog::null()
{
    loaded = false;
    for (int i = 0; i < kGroups; ++i)
        setGroup(i, false);
    // Groups held back by a sequence belong to the template that goes; kept flags would switch
    // them on in the next one.
    m_heldBySequence.fill(false);
    for (TexteditClass* field : Ae)
        field->SetText(QString());
    Ac->setChecked(false);
    Bc->setChecked(false);
    for (CPopupMenu* popup : {Apop, Cpop, Epop}) {
        if (popup->count() > 0)
            popup->silentListindex(0);
    }
    Ex->setText(QString(), QString(), QString(), QString());
    // Called directly because calc is muted: it lifts a refusal left by the old texts and enables
    // OK and Save again.
    checkFields();
    loaded = true;
}

// Clears the controls, then turns on the groups that have content in s and fills them, with a
// single calc at the end. For an empty s it stops after clearing and does not call calc; callers
// that want the example must call it themselves.
void renamerDialog::Showstring(const QString& s)
{
    null();
    if (s.isEmpty())
        return;
    loaded = false;
    globalrunning::WriteToConsole(QStringLiteral("••calc from string ") + s);
    currtitle = RenamerModul::XMLgetTag(s, QLatin1String(PickListText::kNamedEntry));
    // Reads from the text of one group and not from all of s, because names repeat: RNRepCharRS
    // stands in RNRepArea and in RNRepChar, RNCaseS in both search groups.
    auto fill = [this](const QString& group, std::initializer_list<std::pair<int, const char*>> fields) {
        for (const auto& [field, name] : fields)
            Ae[field]->SetText(RenamerModul::XMLgetTag(group, QLatin1String(name)));
    };
    const QString area = RenamerModul::XMLgetTag(s, QStringLiteral("RNRepArea"));
    // A group is on when its element has content. calcString writes the inner elements even for
    // empty fields, so a group that was switched on comes back on.
    if (!area.isEmpty()) {
        setGroup(0, true);
        fill(area, {{10, "RNRepAreaStart"}, {11, "RNRepAreaEnd"}, {12, "RNRepCharRS"}});
    }
    const QString strings = RenamerModul::XMLgetTag(s, QStringLiteral("RNReplaceString"));
    if (!strings.isEmpty()) {
        setGroup(1, true);
        fill(strings, {{0, "RNRepSS"}, {1, "RNRepRS"}});
        Ac->setChecked(RenamerModul::XMLgetTag(strings, QStringLiteral("RNCaseS")).compare(QLatin1String("RNTrue"), Qt::CaseInsensitive) == 0);
        selectByTag(Apop, RenamerModul::XMLgetTag(strings, QStringLiteral("RNRepOcc")));
    }
    const QString characters = RenamerModul::XMLgetTag(s, QStringLiteral("RNRepChar"));
    if (!characters.isEmpty()) {
        setGroup(2, true);
        fill(characters, {{2, "RNRepCharSS"}, {3, "RNRepCharRS"}});
        Bc->setChecked(RenamerModul::XMLgetTag(characters, QStringLiteral("RNCaseS")).compare(QLatin1String("RNTrue"), Qt::CaseInsensitive) == 0);
    }
    const QString sequence = RenamerModul::XMLgetTag(s, QStringLiteral("RNSequence"));
    if (!sequence.isEmpty()) {
        setGroup(3, true);
        fill(sequence, {{4, "RNSeqBase"}, {5, "RNSeqstartnum"}, {6, "RNSeqInc"}, {7, "RNSeqAppS"}});
        selectByTag(Cpop, RenamerModul::XMLgetTag(sequence, QStringLiteral("RNSeqPos")));
    }
    const QString prepend = RenamerModul::XMLgetTag(s, QStringLiteral("RNPrepend"));
    const QString append = RenamerModul::XMLgetTag(s, QStringLiteral("RNAppend"));
    // One box stands for two elements, so either of them turns the group on.
    if (!prepend.isEmpty() || !append.isEmpty()) {
        setGroup(4, true);
        Ae[8]->SetText(prepend);
        Ae[9]->SetText(append);
    }
    auto holds = [&s](const char* tag) {
        return RenamerModul::XMLgetTag(s, QLatin1String(tag)).compare(QLatin1String("RNTrue"), Qt::CaseInsensitive) == 0;
    };
    if (holds("RNUppercase") || holds("RNLowerCase") || holds("RNCapitalize"))
        setGroup(5, true);
    // Row numbers of Epop and kCases are the same. Row 0 has no tag and is skipped; if a template
    // holds several case elements, the last row that matches stays selected.
    for (int row = 1; row <= 3; ++row) {
        if (holds(kCases[row].tag))
            Epop->silentListindex(row);
    }
    loaded = true;
    calc();
}

// Builds the template from the groups whose frames are enabled. isEnabled is also false while a
// parent is disabled, so disabling part2 or the window would empty the template. The order of the
// elements is free, since the engine applies the rules in its own order.
QString renamerDialog::calcString() const
{
    QString t;
    auto on = [this](int group) { return g[group]->isEnabled(); };
    auto text = [this](int field) { return Ae[field]->Text(); };
    if (on(0)) {
        t += element(QStringLiteral("RNRepArea"), element(QStringLiteral("RNRepAreaStart"), text(10))
                                                      + element(QStringLiteral("RNRepAreaEnd"), text(11))
                                                      + element(QStringLiteral("RNRepCharRS"), text(12)));
    }
    if (on(1)) {
        QString inner = element(QStringLiteral("RNRepSS"), text(0)) + element(QStringLiteral("RNRepRS"), text(1));
        // Written only when checked; Showstring reads a missing RNCaseS as unchecked.
        if (Ac->isChecked())
            inner += element(QStringLiteral("RNCaseS"), QStringLiteral("RNTrue"));
        if (const QString tag = selectedTag(Apop); !tag.isEmpty())
            inner += element(QStringLiteral("RNRepOcc"), tag);
        t += element(QStringLiteral("RNReplaceString"), inner);
    }
    if (on(2)) {
        QString inner = element(QStringLiteral("RNRepCharSS"), text(2)) + element(QStringLiteral("RNRepCharRS"), text(3));
        if (Bc->isChecked())
            inner += element(QStringLiteral("RNCaseS"), QStringLiteral("RNTrue"));
        t += element(QStringLiteral("RNRepChar"), inner);
    }
    if (on(3)) {
        QString inner = element(QStringLiteral("RNSeqBase"), text(4)) + element(QStringLiteral("RNSeqstartnum"), text(5))
            + element(QStringLiteral("RNSeqInc"), text(6)) + element(QStringLiteral("RNSeqAppS"), text(7));
        if (const QString tag = selectedTag(Cpop); !tag.isEmpty())
            inner += element(QStringLiteral("RNSeqPos"), tag);
        t += element(QStringLiteral("RNSequence"), inner);
    }
    if (on(4)) {
        // Empty texts are left out: with IMG_ in field 8 and nothing in field 9, only RNPrepend is
        // written. With both empty the group leaves no trace and comes back off.
        if (!text(8).isEmpty())
            t += element(QStringLiteral("RNPrepend"), text(8));
        if (!text(9).isEmpty())
            t += element(QStringLiteral("RNAppend"), text(9));
    }
    if (on(5)) {
        // Uppercase gives an RNUppercase element that holds RNTrue; No change has an empty tag and
        // writes nothing.
        if (const QString tag = selectedTag(Epop); !tag.isEmpty())
            t += element(tag, QStringLiteral("RNTrue"));
    }
    return t;
}

void renamerDialog::checkFields()
{
    // A field holding a tag of the stored form would cut the template open when it is read
    // back: refused, with a beep when it comes.
    bool refused = false;
    // Fields of groups that are off are checked as well, so a hidden tag cannot slip in when the
    // group is switched on.
    for (const TexteditClass* field : Ae) {
        const QString text = field->Text();
        for (const char* cut : {"<RN", "</RN", "<Sub Menu"}) {
            if (text.contains(QLatin1String(cut), Qt::CaseInsensitive))
                refused = true;
        }
    }
    // Beeps when the state turns to refused, not again at each key while it stays so.
    if (refused && !m_refused)
        SystemBeep::current().beep();
    m_refused = refused;
    OK->setEnabled(!refused);
    save->setEnabled(!refused);
}

// The common end of a change: checks the fields, writes the list row in list mode and works out
// the example. It must stay silent while loaded is false, when the controls hold a mix of two
// templates.
void renamerDialog::calc()
{
    if (!loaded)
        return;
    try {
        // Comes first, because the list row below may be written only with a fresh m_refused.
        checkFields();
        const QString t = calcString();
        if (gbig && !m_refused) {
            // Only a template row takes the editor's template; a sub-menu row keeps its line.
            const int row = el->ListIndex();
            if (row >= 0 && !isSubmenuRow(el->currRow()))
                el->setcurrRow(element(QLatin1String(PickListText::kNamedEntry), currtitle) + t);
        }
        // The example is what the batch writes: the items it renames (the group, else the
        // current item), their whole names, the same road to the new name.
        FolderItem a;
        FolderItem b;
        if (gXia) {
            // A group shows its first two items; otherwise only the current item is shown and b
            // stays nil.
            if (gXia->Realgroupinfo()) {
                a = gXia->item(0);
                b = gXia->item(1);
            } else if (gXia->count() > 0) {
                a = gXia->currF();
            }
        }
        QString oldA;
        QString newA;
        int error = 0;
        // An item that is gone from disk falls back to the sample name, so the example still shows
        // the effect of the rules.
        if (!a.isNil() && a.Exists()) {
            oldA = a.Name();
            newA = RenameRules::newName(a, t, 0, error);
        } else {
            oldA = QStringLiteral("Example File ");
            newA = RenameRules::newName(FolderItem(), oldA, QString(), t, 0, error);
        }
        QString oldB;
        QString newB;
        if (!b.isNil() && b.Exists()) {
            oldB = b.Name();
            // Index 1 after index 0 above, so a sequence shows its first two steps.
            newB = RenameRules::newName(b, t, 1, error);
        }
        Ex->setText(oldA, oldB, newA, newB);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.calc"));
    }
}

// Locks or frees the boxes only; which groups are on stays as it is, and null() or Showstring sets
// that.
void renamerDialog::activateAll(bool on)
{
    for (TembryButton* box : sb)
        box->setEnabled(on);
}

// Frees or locks the groups beside the sequence; group 3 is left out because it is the one that
// decides. Example: with group 1 on, choosing Replace original turns it off and holds it, and
// choosing Append later turns it on again.
void renamerDialog::enableSeq(bool on)
{
    for (int i : {0, 1, 2, 4, 5}) {
        sb[i]->setEnabled(on);
        // Only a group that is on is held, so a second call with false finds it off and keeps the
        // flag from the first.
        if (!on && sb[i]->value()) {
            // The group drops out of the template: its box says so, and remembers it.
            m_heldBySequence[std::size_t(i)] = true;
            setGroup(i, false);
        } else if (on && m_heldBySequence[std::size_t(i)]) {
            m_heldBySequence[std::size_t(i)] = false;
            setGroup(i, true);
        }
    }
}

// Handlers.

void renamerDialog::sb_action(int group)
{
    // The box has already flipped, so the frame follows its new value.
    g[group]->setEnabled(sb[group]->value());
    if (group == 3 && sb[group]->value()) {
        // Filling the two fields would run calc for each; it is muted and then put back to its
        // former state, and the call at the end covers both.
        const bool wasLoaded = loaded;
        loaded = false;
        // A sequence gets a start and an increment of 1, but values already entered are kept.
        for (int field : {5, 6}) {
            if (Ae[field]->Text().isEmpty())
                Ae[field]->SetText(QStringLiteral("1"));
        }
        loaded = wasLoaded;
    }
    calc();
}

void renamerDialog::Cpop_Change()
{
    // Row 0 replaces the whole name, so the other groups are locked; the other two positions keep
    // the name and free them.
    enableSeq(Cpop->currentIndex() != 0);
    calc();
}

void renamerDialog::save_Action()
{
    try {
        if (m_refused) {
            SystemBeep::current().beep();
            return;
        }
        // Date and time go into the name to tell saved templates apart in the menu.
        const QDateTime now = QDateTime::currentDateTime();
        QString name = QStringLiteral("New Template");
        if (now.isValid()) {
            const QLocale locale = QLocale::system();
            name += QLatin1Char(' ') + locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                + locale.toString(now.time(), QLocale::LongFormat);
        }
        // Stored in the form that calc writes into list rows, the name element followed by the
        // template. The dialog stays open.
        ListboxPopUpManager().Maddtomenu(QStringLiteral("BatchRenamerMenu"), kTemplateList,
                                         element(QLatin1String(PickListText::kNamedEntry), name) + calcString());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.save"));
    }
}

void renamerDialog::el_Change()
{
    const int row = el->ListIndex();
    // A repeated signal for the same row is dropped, since loading it again would clear and refill
    // the fields under the user's hands.
    if (row == oldrow)
        return;
    oldrow = row;
    if (row >= 0 && row < el->ListCount() && !isSubmenuRow(el->Cell(row, 1))) {
        activateAll(true);
        Showstring(el->Cell(row, 1));
        // Showstring stops early on an empty row, so the example is worked out here.
        if (el->Cell(row, 1).isEmpty())
            calc();
    } else {
        // No row or a submenu row: the boxes are locked and the controls emptied, and calc writes
        // nothing to such a row.
        activateAll(false);
        null();
    }
}

void renamerDialog::el_eshowstring(const QString& line)
{
    Showstring(line);
}

void renamerDialog::Xpop_MouseDown(int field)
{
    try {
        TembryButton* button = Xpop[std::size_t(field)];
        // The frame is tested too, so no variable menu opens for a group that is off.
        if (!button || !button->isEnabled() || !button->parentWidget()->isEnabled())
            return;
        const QPoint at = button->mapToGlobal(QPoint(0, 0));
        const QString chosen = iptcvariableMenu().Mpopup(Masse::EMenuAdvancedMenus, kTemplateList, at.x(), at.y(), false);
        if (chosen.isEmpty())
            return;
        // The menu had the focus; it goes back to the field before the text is put in, so typing
        // can go on there.
        Ae[field]->setFocus(Qt::OtherFocusReason);
        Ae[field]->seltextAndSel(chosen);
        calc();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.Xpop"));
    }
}

void renamerDialog::Xpop2_MouseDown()
{
    try {
        // Held in the member, because chosen and its items belong to this menu and are read after
        // Open returns.
        menu = ListboxPopUpManager().MpopupSub(QStringLiteral("BatchRenamerMenu"), kTemplateList, QString(), true,
                                               false, false);
        if (menu) {
            const QPoint at = Xpop2->mapToGlobal(QPoint(0, 0));
            if (HCMenu* chosen = menu->Open(at.x(), at.y(), this)) {
                const int index = chosen->SelectedItem();
                if (index >= 0 && index < int(chosen->Items().size())) {
                    const QString line = chosen->Items()[std::size_t(index)]->UserData().toString();
                    // Rows without a stored line are ignored. A stored one replaces the whole
                    // content of the dialog, as Showstring clears first.
                    if (!line.isEmpty())
                        Showstring(line);
                }
            }
        }
        // Runs after a cancelled menu as well, so the dialog gets the focus back in either case.
        WindowModul::MWfocus(this, true);
        update();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("renamerDialog.Xpop2"));
    }
}

void renamerDialog::LittleArrows1_Up()
{
    // An empty or unreadable field counts as 0, so the first press gives 1.
    Ae[10]->setString(QString::number(numberOf(Ae[10]->Text()) + 1));
}

void renamerDialog::LittleArrows1_Down()
{
    const int value = numberOf(Ae[10]->Text());
    // Positions count from 1, so 1 is the lowest start; an empty field reads as 0 and beeps as
    // well.
    if (value <= 1) {
        SystemBeep::current().beep();
        return;
    }
    Ae[10]->setString(QString::number(value - 1));
}

void renamerDialog::LittleArrows2_Up()
{
    Ae[11]->setString(QString::number(numberOf(Ae[11]->Text()) + 1));
}

void renamerDialog::LittleArrows2_Down()
{
    Ae[11]->setString(QString::number(numberOf(Ae[11]->Text()) - 1));
}

// Runs for a key in any field, but acts only for field 10. With 3 in field 10 and field 11 empty,
// field 11 becomes 3; once it holds something, later keys leave it alone.
void renamerDialog::Ae_KeyDown(int field)
{
    // The end of the area follows its start until it is given one of its own.
    if (field == 10 && Ae[11]->Text().isEmpty())
        Ae[11]->setString(Ae[10]->Text());
}
