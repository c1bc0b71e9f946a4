/*
 * Runs the find and replace panel, which does no searching itself but passes texts and options to
 * a text view. install() hooks it into Textmodul, so that a view can open it and a change of the
 * current view re-aims it. Each of the three work buttons goes through onView(), which picks the
 * view, turns the markers in the find text into characters and catches failures. The options are
 * written to Masse at every click, the texts and the position when the panel closes, and the next
 * panel starts from them.
 */
#include "text/textfind.h"

#include "controls/Buttonclass.h"
#include "controls/ControlPlacing.h"
#include "controls/CCheckbox.h"
#include "controls/HCMenu.h"
#include "controls/TTBevelbutton.h"
#include "controls/TembryThemes.h"
#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "desktop/KeyCharacters.h"
#include "desktop/KeyTracker.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "text/Textmodul.h"
#include "text/Textworks_i.h"
#include "windows/TBMacWindows.h"
#include "windows/WINResizer.h"
#include "windows/WINtitle.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowGroups.h"
#include "windows/WindowModul.h"

#include <QCloseEvent>
#include <QPalette>
#include <QPixmap>

#include <exception>

namespace {

// The one place that holds the panel. As a QPointer it turns null when the closed panel is
// deleted, which is how get() knows to make a new one.
QPointer<textfind>& theFindPanel()
{
    static QPointer<textfind> panel;
    return panel;
}

// The special-characters menu: each row's text ends in the marker it inserts.
constexpr const char* kSpecialRows[] = {
    "Return <asc 13>",
    "Return <asc 10>",
    "Return <asc 10+13>",
    "Tabulator <asc 9>",
};

// Replaced in this order; no marker holds another and the characters put in make none, so
// one pass is final.
struct Marker {
    const char* text;
    const char* characters;
};
// The characters follow the order of the numbers in the marker: "<asc 10+13>" becomes two
// characters, line feed first and then carriage return.
constexpr Marker kMarkers[] = {
    {"<asc 13>", "\r"},
    {"<asc 10+13>", "\n\r"},
    {"<asc 10>", "\n"},
    {"<asc 9>", "\t"},
};

TexteditClass* findField(QWidget* parent, const char* name, int top)
{
    auto* field = new TexteditClass(TexteditClass::Lines::Single, parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(8, top, 139, 19);
    QFont font = field->font();
    font.setPixelSize(11);
    field->setFont(font);
    return field;
}

Buttonclass* findButton(QWidget* parent, const char* name, const char* caption, int top)
{
    return ControlPlacing::place<Buttonclass>(parent, name, QRect(177, top, 120, 20), QString::fromLatin1(caption));
}

// The value is set here, before the constructor connects Action, so filling in the stored option
// does not run the handler that stores it.
CCheckbox* findOption(QWidget* parent, const char* name, const char* caption, const QRect& place, bool value)
{
    auto* box = ControlPlacing::place<CCheckbox>(parent, name, place, QString::fromLatin1(caption));
    QFont font = box->font();
    font.setPixelSize(11);
    box->setFont(font);
    box->setChecked(value);
    return box;
}

}

textfind::textfind()
    : StandardWin(nullptr, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Find"));
    setObjectName(QStringLiteral("textfind"));
    setMinimumSize(64, 64);
    resize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    f = findField(this, "f", 9);
    rep = findField(this, "rep", 41);
    specialchars = new TTBevelbutton(this);
    specialchars->setObjectName(QStringLiteral("specialchars"));
    specialchars->setGeometry(150, 9, 19, 19);
    // The menu goes to the field that had the focus, so the button never takes it.
    specialchars->setFocusPolicy(Qt::NoFocus);
    // Without a theme or its arrow picture the button stays usable, only without an icon.
    if (TembryThemesModul::SThemes && TembryThemesModul::SThemes->THSmallBlackArrowDown())
        specialchars->setIcon(QIcon(QPixmap::fromImage(TembryThemesModul::SThemes->THSmallBlackArrowDown()->composed())));
    buf = findButton(this, "buf", "Search", 8);
    bur = findButton(this, "bur", "Replace + Find", 40);
    repall = findButton(this, "repall", "Replace all", 71);
    caseS = findOption(this, "caseS", "Case sensitive", {8, 72, 158, 17}, Masse::ETFCaseSensitive);
    ws = findOption(this, "ws", "Within Selection", {8, 91, 139, 17}, Masse::ETFwithinSelection);
    wa = findOption(this, "wa", "Wrap Around", {8, 111, 188, 17}, Masse::ETFwrapAround);
    titlecanvas = new WINtitle(this);
    titlecanvas->setObjectName(QStringLiteral("titlecanvas"));
    titlecanvas->setGeometry(172, 103, 33, 14);
    resizer = new WINResizer(this);
    resizer->setObjectName(QStringLiteral("resizer"));
    resizer->setGeometry(217, 103, 33, 14);
    Abdecker = new WinAbdecker(this);
    Abdecker->setObjectName(QStringLiteral("Abdecker"));
    Abdecker->setGeometry(4, 0, 34, 33);

    // Both fields offer their keys to shortcut() first; true tells the field that the key has been
    // dealt with.
    for (TexteditClass* field : {f, rep})
        field->onKeydown = [this](const QString& key) { return shortcut(key); };
    connect(f, &TexteditClass::Gotfocus, this, [this] { focusfield = QStringLiteral("f"); });
    connect(rep, &TexteditClass::Gotfocus, this, [this] { focusfield = QStringLiteral("rep"); });
    // When neither field has the focus the name is empty, and insertSpecial() then falls back to
    // the find field.
    for (TexteditClass* field : {f, rep})
        connect(field, &TexteditClass::LostFocus, this, [this] { focusfield.clear(); });
    connect(caseS, &CCheckbox::Action, this, [this] { Masse::ETFCaseSensitive = caseS->isChecked(); });
    connect(ws, &CCheckbox::Action, this, [this] { Masse::ETFwithinSelection = ws->isChecked(); });
    connect(wa, &CCheckbox::Action, this, [this] { Masse::ETFwrapAround = wa->isChecked(); });
    connect(buf, &QPushButton::clicked, this, [this] { dosearch(); });
    connect(bur, &QPushButton::clicked, this, [this] { replaceAndFind(); });
    connect(repall, &QPushButton::clicked, this, [this] { replaceAll(); });
    connect(specialchars, &QPushButton::clicked, this, [this] { showSpecialsMenu(); });
    // Needs the three buttons to exist and gives them their first state, since no change of view
    // may follow for a while.
    RenewMyfield();
}

// The fields are children and are deleted by the base class, after focusfield has already been
// destroyed. A LostFocus arriving then would write to a dead string, so the connections are cut
// while the members still exist.
textfind::~textfind()
{
    // The fields lose their focus while the window goes; the panel must not hear it any more.
    for (TexteditClass* field : {f, rep})
        field->disconnect(this);
}

textfind* textfind::get()
{
    QPointer<textfind>& panel = theFindPanel();
    if (!panel) {
        panel = new textfind();
        panel->setAttribute(Qt::WA_DeleteOnClose);
    }
    return panel;
}

textfind* textfind::existing()
{
    return theFindPanel();
}

// Opening uses get() and may create the panel; following the current view uses existing(), so a
// mere change of view does not bring a panel into being.
void textfind::install()
{
    Textmodul::openFindPanel = [](Textworks_i* view) { get()->openOn(view); };
    Textmodul::currentViewChanged = [] {
        if (textfind* panel = existing())
            panel->RenewMyfield();
    };
}

// Works on a copy and leaves unknown markers as they are. For example "a<ASC 9>b" becomes three
// characters, a, tab and b, while "<asc 12>" stays plain text.
QString textfind::replaceSpecials(const QString& s)
{
    QString text = s;
    for (const Marker& marker : kMarkers)
        text.replace(QLatin1String(marker.text), QLatin1String(marker.characters), Qt::CaseInsensitive);
    return text;
}

// The raw pointer is handed out only while the QPointer beside it is still set, because a
// destroyed view would leave m_myfield dangling.
Textworks_i* textfind::myfield() const
{
    return m_myfieldObject ? m_myfield : nullptr;
}

void textfind::setMyfield(Textworks_i* view)
{
    m_myfield = view;
    // QPointer can watch only a QObject, so the interface is cast across to it. A view that is no
    // QObject gives null here, and myfield() then answers null for it.
    m_myfieldObject = dynamic_cast<QObject*>(view);
}

void textfind::RenewMyfield()
{
    // With no current view the panel keeps its last one, but the buttons go off: they need both a
    // current view and a live target.
    if (Textworks_i* current = Textmodul::ECurrEditOrWastefield)
        setMyfield(current);
    const bool working = Textmodul::ECurrEditOrWastefield != nullptr && myfield() != nullptr;
    for (QWidget* button : {static_cast<QWidget*>(buf), static_cast<QWidget*>(bur), static_cast<QWidget*>(repall)})
        button->setEnabled(working);
}

void textfind::showself()
{
    WindowModul::MWfocus(this, true);
}

void textfind::openOn(Textworks_i* view)
{
    try {
        // The given view is set first and stands when there is no current one; otherwise
        // RenewMyfield() below replaces it with the current view.
        setMyfield(view);
        openWindow();
        show();
        RenewMyfield();
        showself();
        raise();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("textfind.openOn"));
    }
}

// Aims anew before every run, so the operation gets the view that is current at the click. It is
// called inside the try block, which also covers the reading of the replacement text in the
// operations below.
template <typename Operation>
void textfind::onView(Operation operation)
{
    try {
        RenewMyfield();
        Textworks_i* view = myfield();
        if (!view || !Textmodul::ECurrEditOrWastefield) {
            SystemBeep::current().beep();
            return;
        }
        operation(*view, replaceSpecials(f->Text()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("textfind.onView"));
    }
}

// The same call as in replaceAndFind(), but with an empty replacement and false as the third
// argument, so nothing is replaced.
void textfind::dosearch()
{
    onView([this](Textworks_i& view, const QString& find) {
        view.F_findnext(find, QString(), false, false, caseS->isChecked(), false, ws->isChecked(), wa->isChecked());
    });
}

void textfind::replaceAndFind()
{
    onView([this](Textworks_i& view, const QString& find) {
        view.F_findnext(find, replaceSpecials(rep->Text()), true, false, caseS->isChecked(), false, ws->isChecked(),
                        wa->isChecked());
    });
}

void textfind::replaceAll()
{
    onView([this](Textworks_i& view, const QString& find) {
        view.F_replaceAll(find, replaceSpecials(rep->Text()), false, caseS->isChecked(), false);
    });
}

bool textfind::shortcut(const QString& key)
{
    // Keys arrive as text, so each is compared with a string of one character.
    if (key == QString(QChar(KeyCharacters::kReturn)) || key == QString(QChar(KeyCharacters::kEnter))) {
        dosearch();
        return true;
    }
    if (key.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0 && KeyTracker::current().commandKey()) {
        // The panel deletes itself on close, but Qt defers that to the event loop, so returning to
        // the field that sent the key still works.
        close();
        return true;
    }
    return false;
}

// Inserts the marker as visible text; it becomes a character only when a search runs. From "Return
// <asc 10+13>" the part from index 7 on is taken, "<asc 10+13>". A row without "<", such as "-",
// inserts nothing.
void textfind::insertSpecial(const QString& rowText)
{
    const qsizetype at = rowText.indexOf(QLatin1Char('<'));
    if (at < 0)
        return;
    TexteditClass* field = focusfield == QLatin1String("rep") ? rep : f;
    field->SetSelText(rowText.mid(at));
}

void textfind::showSpecialsMenu()
{
    try {
        // Read before the menu opens: its popping up takes the focus from the field.
        const QString target = focusfield;
        HCMenu menu;
        menu.append(std::make_unique<ConItem>(QStringLiteral("-")));
        for (const char* row : kSpecialRows)
            menu.append(std::make_unique<ConItem>(QString::fromLatin1(row)));
        const QPoint below = specialchars->mapToGlobal(QPoint(0, specialchars->height()));
        // Null means that nothing was chosen. Otherwise the index is checked against the items of
        // the menu returned, which need not be the one opened here.
        HCMenu* chosen = menu.Open(below.x(), below.y(), this);
        if (!chosen)
            return;
        const int index = chosen->SelectedItem();
        if (index < 0 || index >= static_cast<int>(chosen->Items().size()))
            return;
        // Put back because the LostFocus handler may have emptied it while the menu was up.
        focusfield = target;
        insertSpecial(chosen->Items()[static_cast<std::size_t>(index)]->Text());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("textfind.showSpecialsMenu"));
    }
}

void textfind::open()
{
    try {
        int left = Masse::Etfx;
        int top = Masse::Etfy;
        // Masse gets back what left and top hold after the call, so a position changed by MWpos is
        // the one remembered.
        WindowModul::MWpos(this, left, top, true);
        Masse::Etfx = left;
        Masse::Etfy = top;
        TBMacWindows::SetWindowGroup(this, WindowGroups::kGlobalFloatingGroup);
        Textmodul::Etextfindopen = true;
        f->SetText(Masse::Etftempfind);
        // Selects the whole restored text, so that typing starts a new search.
        f->setSelection(0, static_cast<int>(Masse::Etftempfind.size()));
        rep->SetText(Masse::Etftemprep);
        f->setFocus(Qt::OtherFocusReason);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("textfind.Open"));
    }
}

void textfind::closeEvent(QCloseEvent* event)
{
    StandardWin::closeEvent(event);
    // A refused close leaves the panel up, so nothing is saved and it still counts as open. After
    // an accepted one the fields can still be read, as the deletion comes later.
    if (!event->isAccepted())
        return;
    Masse::Etfx = geometry().x();
    Masse::Etfy = geometry().y();
    Masse::Etftempfind = f->Text();
    Masse::Etftemprep = rep->Text();
    Textmodul::Etextfindopen = false;
}
