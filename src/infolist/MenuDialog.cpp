/*
 * Edits a list of entries in a modal window, either as rows or as one plain text, and hands the
 * result back as a string. MSelfshowmodal fills the window through prepare, runs the modal loop
 * and then reads the text out of the view in use. The global Masse::EMenuAdvancedMenus says which
 * view that is, and setText, getText and the inserting methods all read it, so the flag, the
 * visible widgets and their content have to change together, as in switchView. Outside the text
 * view entries are separated by carriage returns; toView and fromView convert on the way in and
 * out.
 */
#include "infolist/MenuDialog.h"

#include "controls/HelpButton.h"
#include "controls/TembryButton.h"
#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "foundation/ProcessManager.h"
#include "foundation/globalrunning.h"
#include "formats/PickListText.h"
#include "infolist/InfoListboxModul.h"
#include "controls/ListboxModel.h"
#include "infolist/MenuListbox.h"
#include "infolist/iptcvariableMenu.h"
#include "infolist/itemdrag.h"
#include "desktop/DroppedItems.h"
#include "desktop/FileChooser.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "windows/DialogLockGuard.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace {

const QString kHint = QStringLiteral("Please seperate entries with return");

constexpr int kIconButton = 15;
constexpr int kListHeader = 10;
constexpr int kMenuArrow = 20;

// A picture that cannot be fetched is reported and replaced by an empty one. The constructor has
// no handler of its own, so without this one failing picture would keep the whole dialog from
// being built.
PictureRef picture(PictureRef (*accessor)())
{
    try {
        return accessor();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MenuDialog.picture"));
        return {};
    }
}

TembryButton* iconButton(QWidget* parent, const char* name, const QString& tip, PictureRef (*mask)())
{
    auto* button = new TembryButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setButtonType(kIconButton);
    button->setBalloonhelp(tip);
    button->setMaskIcon(picture(mask));
    return button;
}

// The text view shows lines; the list keeps them apart with carriage returns.
QString toView(const QString& text)
{
    QString shown = text;
    return shown.replace(QChar(13), QChar(10));
}

// A text editor may end its lines with a line feed or with the paragraph separator U+2029, so both
// become a carriage return: "a", U+2029, "b", line feed, "c" turns into three entries with a
// return between them.
QString fromView(const QString& text)
{
    QString stored = text;
    return stored.replace(QChar(0x2029), QChar(13)).replace(QChar(10), QChar(13));
}

}

MenuDialog::MenuDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Modify menu"));
    setMinimumSize(kDesignWidth, kMinimumHeight);
    setMaximumSize(800, 500);
    // The children do not exist yet. Qt holds back the resize event of a hidden window, so
    // layoutControls does not run on null pointers here; the call at the end of the constructor
    // places the children. The design height of 228 is below the minimum, so the window really
    // gets 230.
    resize(kDesignWidth, kDesignHeight);
    setAcceptDrops(true);

    m_sw = iconButton(this, "sw", QString(), &XBmenulist);
    m_sw->setToggles(true);
    m_menu1 = iconButton(this, "menu1", QStringLiteral("Variables"), &XBvariablenmenu);
    m_menu1->setArrow(kMenuArrow);
    m_menu1->hide();
    m_add = iconButton(this, "add", QStringLiteral("Get value from file..."), &XBplus);
    m_add->hide();
    m_head = new TembryButton(this);
    m_head->setObjectName(QStringLiteral("head"));
    m_head->setButtonType(kListHeader);
    m_head->setCaption(QStringLiteral("Menu Items"));
    m_head->setDrawstartline(true);
    m_head->setDrawendline(true);
    m_el = new MenuListbox(this);
    m_el->setObjectName(QStringLiteral("el"));
    m_ed = new TexteditClass(TexteditClass::Lines::Multi, this);
    m_ed->setObjectName(QStringLiteral("ed"));
    m_st1 = new QLabel(kHint, this);
    m_st1->setObjectName(QStringLiteral("st1"));
    m_st1->setWordWrap(true);
    m_plus = iconButton(this, "plus", QStringLiteral("Add new entry"), &XBplus);
    m_minus = iconButton(this, "minus", QStringLiteral("Delete menu entry"), &XBminus);
    m_dup = iconButton(this, "dup", QStringLiteral("Duplicate menu entry"), &XBduplizierenS);
    m_subm = iconButton(this, "subm", QStringLiteral("Sbmenu start"), &XBsubmenStart);
    m_subme = iconButton(this, "subme", QStringLiteral("Submenu end"), &XBsubmenEnde);
    m_Help1 = new HelpButton(this);
    m_Help1->setObjectName(QStringLiteral("Help1"));
    m_Help1->setHs(QStringLiteral("44"));
    m_ca = new QPushButton(QStringLiteral("Cancel"), this);
    m_ca->setObjectName(QStringLiteral("ca"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);

    // The toggle has flipped its value when its action comes.
    m_sw->events.action = [this] { switchView(m_sw->value()); };
    m_menu1->events.mousedown = [this](int, int) {
        showVariableMenu();
        return true;
    };
    m_add->events.action = [this] { chooseFile(); };
    m_plus->events.action = [this] { m_el->AddARow(1); };
    m_minus->events.action = [this] { m_el->deleteRows(); };
    m_dup->events.action = [this] { m_el->duplicateRow(); };
    m_subm->events.action = [this] { m_el->createSub(); };
    m_subme->events.action = [this] { m_el->createSubend(); };
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // MSelfshowmodal looks at this flag and not at the result of exec, so it has to be set
        // before done ends the modal loop. The widgets keep their text while hidden, which lets
        // getText read it afterwards.
        m_returnresult = true;
        hide();
        done(QDialog::Accepted);
    });
    connect(m_ca, &QPushButton::clicked, this, [this] { reject(); });
    connect(&m_el->model(), &ListboxModel::selectionChanged, this, [this] { updateRowButtons(); });
    // The signal comes only when the selection changes, so the first state of the buttons is set
    // by hand.
    updateRowButtons();
    layoutControls();
}

MenuDialog::~MenuDialog() = default;

QString MenuDialog::MSelfshowmodal(const QString& text, int x, int y, bool showVariables, int fieldId,
                                   const QString& menuName)
{
    try {
        prepare(text, x, y, showVariables, fieldId, menuName);
        exec();
        storeSize();
        return m_returnresult ? getText() : text;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MenuDialog.MSelfshowmodal"));
        // A failure inside is a cancel: the list keeps what it held.
        return text;
    }
}

// The order matters: m_id comes before switchLayout, which reads it, and the text goes in last,
// once the right view is showing. The button that fetches a value from a file, and the hint about
// dropping one, appear only for fields InfoListboxModul accepts as editable attributes.
void MenuDialog::prepare(const QString& text, int x, int y, bool showVariables, int fieldId, const QString& menuName)
{
    m_id = fieldId;
    m_sw->setOn(Masse::EMenuAdvancedMenus);
    m_sw->update();
    switchLayout();
    if (InfoListboxModul::iseditalbeattributefield(fieldId)) {
        m_add->show();
        m_st1->setText(QStringLiteral("Drop item to add entry") + QChar(13) + kHint);
    } else {
        m_add->hide();
        m_st1->setText(kHint);
    }
    setWindowTitle(QStringLiteral("Modify Menu: ") + menuName);
    m_menu1->setVisible(showVariables);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->geometry().size() : QSize(1024, 768);
    // A window that would pass the right edge is pushed back to it, otherwise it opens 16 to the
    // right of the point. With a screen 1440 wide and a window of 341, x = 1200 gives 1099 and x =
    // 100 gives 116. An x at or beyond the screen's width is not pulled back, so a point on a
    // further screen stays there.
    const int left = x < available.width() && x + width() > available.width() ? available.width() - width() : x + 16;
    const int top = y < available.height() && y + height() > available.height() ? available.height() - height() : y;
    move(left, top);
    // The saved size counts only where it exceeds the minimum: a saved height of 300 is restored,
    // while 0 or 230 leaves the present height. Width and height are tested separately, and Qt
    // cuts both to the maximum of 800 by 500.
    if (minimumHeight() < Masse::ew15h)
        resize(width(), Masse::ew15h);
    if (minimumWidth() < Masse::ew15w)
        resize(Masse::ew15w, height());

    m_gtext = text;
    setText();
}

void MenuDialog::switchLayout()
{
    const bool textView = Masse::EMenuAdvancedMenus;
    m_ed->setVisible(textView);
    m_st1->setVisible(textView);
    for (QWidget* w : std::initializer_list<QWidget*>{m_el, m_head, m_plus, m_minus, m_dup, m_subm, m_subme})
        w->setVisible(!textView);
    // The list learns whether to show names each time it comes into view, and only field 8002 asks
    // for them. ListboxPopUpManager calls that number kRenameTemplates.
    if (!textView)
        m_el->shownames(m_id == 8002);
}

void MenuDialog::setText()
{
    if (Masse::EMenuAdvancedMenus) {
        m_ed->SetText(toView(m_gtext));
        m_ed->setFocus();
        // The position is taken from the editor's own text after it was set, which puts the cursor
        // behind the last character.
        m_ed->setSelection(int(m_ed->Text().size()), 0);
    } else {
        m_el->setText(m_gtext);
    }
}

// Both branches answer in the stored form, so callers need not know which view is showing.
QString MenuDialog::getText()
{
    return Masse::EMenuAdvancedMenus ? fromView(m_ed->Text()) : m_el->getText();
}

void MenuDialog::switchView(bool textView)
{
    if (textView == Masse::EMenuAdvancedMenus)
        return;
    // The text must be fetched before the flag flips, because getText picks its source by that
    // flag; afterwards it would read the view that is only now being filled. Going through getText
    // instead of m_gtext carries over the edits made so far.
    const QString carried = getText();
    Masse::EMenuAdvancedMenus = textView;
    m_sw->setOn(textView);
    m_sw->update();
    switchLayout();
    if (textView)
        m_ed->SetText(toView(carried));
    else
        m_el->setText(carried);
}

// The field in m_id decides which value is taken from the item. In the text view the value goes to
// the end with a return behind it, so the value of the next file starts on a line of its own.
void MenuDialog::maddtypecreator(const FolderItem& item)
{
    const QString value = itemdrag().getcont(item, m_id, true);
    if (value.isEmpty())
        return;
    if (Masse::EMenuAdvancedMenus) {
        m_ed->SetText(toView(fromView(m_ed->Text()) + value + QChar(13)));
        m_ed->setSelection(int(m_ed->Text().size()), 0);
        if (m_ed->textEdit())
            m_ed->textEdit()->ensureCursorVisible();
    } else {
        m_el->AddARow(QString(), value);
    }
}

void MenuDialog::insertVariable(const QString& chosen)
{
    // A dismissed menu leaves the text as it is.
    if (chosen.isEmpty())
        return;
    QString text = chosen;
    if (chosen == QLatin1String("Return")) {
        text = QString(QChar(13));
    } else if (chosen == QLatin1String("New submenu")) {
        // The insertion is two lines: the first holds the title "Sub menu" between the start and
        // end tags of kSubMenu, the second an empty pair of kSubMenuEnd tags. Entries typed
        // between these lines belong to the submenu.
        const QString start = QLatin1String(PickListText::kSubMenu);
        const QString end = QLatin1String(PickListText::kSubMenuEnd);
        text = PickListText::startTag(start) + QStringLiteral("Sub menu") + PickListText::endTag(start) + QChar(13)
               + PickListText::startTag(end) + PickListText::endTag(end);
    }
    if (Masse::EMenuAdvancedMenus)
        m_ed->SetSelText(toView(text));
    else
        m_el->setseltext(text);
}

void MenuDialog::showVariableMenu()
{
    try {
        // The list view can take a variable only in a cell that is being edited. Without one the
        // menu still opens, but whatever it returns is dropped. The text view has no such
        // condition.
        const bool disableAll = !Masse::EMenuAdvancedMenus && !m_el->HasActiveCell();
        const QPoint at = mapToGlobal(m_menu1->geometry().topLeft());
        const QString chosen = iptcvariableMenu().Mpopup(Masse::EMenuAdvancedMenus, m_id, at.x(), at.y(), disableAll);
        if (disableAll)
            m_el->setseltext(QString());   // nothing can go in: the beep says so
        else
            insertVariable(chosen);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MenuDialog.menu1"));
    }
}

void MenuDialog::chooseFile()
{
    try {
        ProcessManager::PrMBringMeToFront();
        // The lock lasts to the end of the try block, so it also covers adding the value, and it
        // is released before the handler reports an exception.
        const DialogLockGuard lock(1, this, DialogLockGuard::Floating::Block);
        FileChooser::Request request;
        request.title = QStringLiteral("Choose file");
        const QString path = FileChooser::current().chooseFile(request, this);
        if (!path.isEmpty())
            maddtypecreator(FolderItem::fromPath(path));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MenuDialog.add"));
    }
}

void MenuDialog::updateRowButtons()
{
    const bool any = m_el->ListIndex() >= 0;
    m_minus->setEnabled(any);
    m_dup->setEnabled(any);
}

void MenuDialog::layoutControls()
{
    const int w = width();
    const int h = height();
    // dw and dh are the growth over the design size. Controls tied to the right or bottom edge add
    // them to their position, stretching ones to their size. At 441 by 328 both are 100: the row
    // list becomes 438 by 222 and OK moves to 379, 301.
    const int dw = w - kDesignWidth;
    const int dh = h - kDesignHeight;
    m_sw->setGeometry(4, 3, 24, 18);
    m_menu1->setGeometry(32, 3, 24, 18);
    m_add->setGeometry(60 + dw, 3, 24, 18);
    m_head->setGeometry(3, 24, 338 + dw, 17);
    m_el->setGeometry(3, 41, 338 + dw, 122 + dh);
    m_ed->setGeometry(0, 25, 341 + dw, 136 + dh);
    m_st1->setGeometry(4, 168 + dh, 335 + dw, 28);
    m_plus->setGeometry(4, 203 + dh, 24, 18);
    m_minus->setGeometry(32, 203 + dh, 24, 18);
    m_dup->setGeometry(60, 203 + dh, 24, 18);
    m_subm->setGeometry(88, 203 + dh, 24, 18);
    m_subme->setGeometry(116, 203 + dh, 24, 18);
    m_Help1->setGeometry(148, 200 + dh, 24, 24);
    m_ca->setGeometry(183 + dw, 201 + dh, 90, 20);
    m_ok->setGeometry(279 + dw, 201 + dh, 50, 20);
}

void MenuDialog::storeSize()
{
    Masse::ew15w = width();
    Masse::ew15h = height();
}

void MenuDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutControls();
    // Qt can deliver a pending resize event before the window is shown. Storing that size would
    // overwrite the user's saved one, so only a visible window counts.
    if (isVisible())
        storeSize();
}

void MenuDialog::closeEvent(QCloseEvent* event)
{
    storeSize();
    QDialog::closeEvent(event);
}

// Without an accepted enter event Qt sends no drop, so data that yields no items never reaches
// dropEvent.
void MenuDialog::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedItems::of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MenuDialog::dropEvent(QDropEvent* event)
{
    try {
        // The flag is global: a drop arriving while it is set leaves without adding or accepting
        // anything, which keeps a repeated drop event from entering the same files twice.
        if (Masse::Edragbug)
            return;
        Masse::Edragbug = true;
        for (const FolderItem& item : DroppedItems::of(event->mimeData())) {
            if (item.Exists())
                maddtypecreator(item);
        }
        event->acceptProposedAction();
        globalrunning::StartDragbugTimer();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MenuDialog.DropObject"));
    }
}

void MenuDialog::mousePressEvent(QMouseEvent* event)
{
    // A click on the background ends the editing of a field or cell.
    m_el->closeActiveCell();
    // Closing the cell affects only the row list; in the text view it is the move of the focus to
    // the dialog that ends typing.
    setFocus();
    QDialog::mousePressEvent(event);
}
