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
    button->Balloonhelp = tip;
    button->setMaskIcon(picture(mask));
    return button;
}

// The text view shows lines; the list keeps them apart with carriage returns.
QString toView(const QString& text)
{
    QString shown = text;
    return shown.replace(QChar(13), QChar(10));
}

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
    resize(kDesignWidth, kDesignHeight);
    setAcceptDrops(true);

    sw = iconButton(this, "sw", QString(), &XBmenulist);
    sw->setToggles(true);
    menu1 = iconButton(this, "menu1", QStringLiteral("Variables"), &XBvariablenmenu);
    menu1->setArrow(kMenuArrow);
    menu1->hide();
    add = iconButton(this, "add", QStringLiteral("Get value from file..."), &XBplus);
    add->hide();
    head = new TembryButton(this);
    head->setObjectName(QStringLiteral("head"));
    head->setButtonType(kListHeader);
    head->setCaption(QStringLiteral("Menu Items"));
    head->setDrawstartline(true);
    head->setDrawendline(true);
    el = new MenuListbox(this);
    el->setObjectName(QStringLiteral("el"));
    ed = new TexteditClass(TexteditClass::Lines::Multi, this);
    ed->setObjectName(QStringLiteral("ed"));
    st1 = new QLabel(kHint, this);
    st1->setObjectName(QStringLiteral("st1"));
    st1->setWordWrap(true);
    plus = iconButton(this, "plus", QStringLiteral("Add new entry"), &XBplus);
    minus = iconButton(this, "minus", QStringLiteral("Delete menu entry"), &XBminus);
    dup = iconButton(this, "dup", QStringLiteral("Duplicate menu entry"), &XBduplizierenS);
    subm = iconButton(this, "subm", QStringLiteral("Sbmenu start"), &XBsubmenStart);
    subme = iconButton(this, "subme", QStringLiteral("Submenu end"), &XBsubmenEnde);
    Help1 = new HelpButton(this);
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->hs = QStringLiteral("44");
    ca = new QPushButton(QStringLiteral("Cancel"), this);
    ca->setObjectName(QStringLiteral("ca"));
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);

    // The toggle has flipped its value when its action comes.
    sw->events.action = [this] { switchView(sw->value()); };
    menu1->events.mousedown = [this](int, int) {
        showVariableMenu();
        return true;
    };
    add->events.action = [this] { chooseFile(); };
    plus->events.action = [this] { el->AddARow(1); };
    minus->events.action = [this] { el->deleteRows(); };
    dup->events.action = [this] { el->duplicateRow(); };
    subm->events.action = [this] { el->createSub(); };
    subme->events.action = [this] { el->createSubend(); };
    connect(ok, &QPushButton::clicked, this, [this] {
        returnresult = true;
        hide();
        done(QDialog::Accepted);
    });
    connect(ca, &QPushButton::clicked, this, [this] { reject(); });
    connect(&el->model(), &ListboxModel::selectionChanged, this, [this] { updateRowButtons(); });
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
        return returnresult ? getText() : text;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MenuDialog.MSelfshowmodal"));
        // A failure inside is a cancel: the list keeps what it held.
        return text;
    }
}

void MenuDialog::prepare(const QString& text, int x, int y, bool showVariables, int fieldId, const QString& menuName)
{
    id = fieldId;
    sw->setOn(Masse::EMenuAdvancedMenus);
    sw->update();
    switchLayout();
    if (InfoListboxModul::iseditalbeattributefield(fieldId)) {
        add->show();
        st1->setText(QStringLiteral("Drop item to add entry") + QChar(13) + kHint);
    } else {
        add->hide();
        st1->setText(kHint);
    }
    setWindowTitle(QStringLiteral("Modify Menu: ") + menuName);
    menu1->setVisible(showVariables);

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->geometry().size() : QSize(1024, 768);
    const int left = x < available.width() && x + width() > available.width() ? available.width() - width() : x + 16;
    const int top = y < available.height() && y + height() > available.height() ? available.height() - height() : y;
    move(left, top);
    if (minimumHeight() < Masse::ew15h)
        resize(width(), Masse::ew15h);
    if (minimumWidth() < Masse::ew15w)
        resize(Masse::ew15w, height());

    gtext = text;
    setText();
}

void MenuDialog::switchLayout()
{
    const bool textView = Masse::EMenuAdvancedMenus;
    ed->setVisible(textView);
    st1->setVisible(textView);
    for (QWidget* w : std::initializer_list<QWidget*>{el, head, plus, minus, dup, subm, subme})
        w->setVisible(!textView);
    if (!textView)
        el->shownames(id == 8002);
}

void MenuDialog::setText()
{
    if (Masse::EMenuAdvancedMenus) {
        ed->SetText(toView(gtext));
        ed->setFocus();
        ed->setSelection(int(ed->Text().size()), 0);
    } else {
        el->setText(gtext);
    }
}

QString MenuDialog::getText()
{
    return Masse::EMenuAdvancedMenus ? fromView(ed->Text()) : el->getText();
}

void MenuDialog::switchView(bool textView)
{
    if (textView == Masse::EMenuAdvancedMenus)
        return;
    const QString carried = getText();
    Masse::EMenuAdvancedMenus = textView;
    sw->setOn(textView);
    sw->update();
    switchLayout();
    if (textView)
        ed->SetText(toView(carried));
    else
        el->setText(carried);
}

void MenuDialog::maddtypecreator(const FolderItem& item)
{
    const QString value = itemdrag().getcont(item, id, true);
    if (value.isEmpty())
        return;
    if (Masse::EMenuAdvancedMenus) {
        ed->SetText(toView(fromView(ed->Text()) + value + QChar(13)));
        ed->setSelection(int(ed->Text().size()), 0);
        if (ed->textEdit())
            ed->textEdit()->ensureCursorVisible();
    } else {
        el->AddARow(QString(), value);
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
        const QString start = QLatin1String(PickListText::kSubMenu);
        const QString end = QLatin1String(PickListText::kSubMenuEnd);
        text = PickListText::startTag(start) + QStringLiteral("Sub menu") + PickListText::endTag(start) + QChar(13)
               + PickListText::startTag(end) + PickListText::endTag(end);
    }
    if (Masse::EMenuAdvancedMenus)
        ed->SetSelText(toView(text));
    else
        el->setseltext(text);
}

void MenuDialog::showVariableMenu()
{
    try {
        const bool disableAll = !Masse::EMenuAdvancedMenus && !el->HasActiveCell();
        const QPoint at = mapToGlobal(menu1->geometry().topLeft());
        const QString chosen = iptcvariableMenu().Mpopup(Masse::EMenuAdvancedMenus, id, at.x(), at.y(), disableAll);
        if (disableAll)
            el->setseltext(QString());   // nothing can go in: the beep says so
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
    const bool any = el->ListIndex() >= 0;
    minus->setEnabled(any);
    dup->setEnabled(any);
}

void MenuDialog::layoutControls()
{
    const int w = width();
    const int h = height();
    const int dw = w - kDesignWidth;
    const int dh = h - kDesignHeight;
    sw->setGeometry(4, 3, 24, 18);
    menu1->setGeometry(32, 3, 24, 18);
    add->setGeometry(60 + dw, 3, 24, 18);
    head->setGeometry(3, 24, 338 + dw, 17);
    el->setGeometry(3, 41, 338 + dw, 122 + dh);
    ed->setGeometry(0, 25, 341 + dw, 136 + dh);
    st1->setGeometry(4, 168 + dh, 335 + dw, 28);
    plus->setGeometry(4, 203 + dh, 24, 18);
    minus->setGeometry(32, 203 + dh, 24, 18);
    dup->setGeometry(60, 203 + dh, 24, 18);
    subm->setGeometry(88, 203 + dh, 24, 18);
    subme->setGeometry(116, 203 + dh, 24, 18);
    Help1->setGeometry(148, 200 + dh, 24, 24);
    ca->setGeometry(183 + dw, 201 + dh, 90, 20);
    ok->setGeometry(279 + dw, 201 + dh, 50, 20);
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
    if (isVisible())
        storeSize();
}

void MenuDialog::closeEvent(QCloseEvent* event)
{
    storeSize();
    QDialog::closeEvent(event);
}

void MenuDialog::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedItems::of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MenuDialog::dropEvent(QDropEvent* event)
{
    try {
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
    el->closeActiveCell();
    setFocus();
    QDialog::mousePressEvent(event);
}
