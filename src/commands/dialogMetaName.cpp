/*
 * Asks for the name of a metadata template and returns it as the result of a plain function call.
 * Mselfshowmodal gets the one dialog and run() shows it, then waits in a local event loop.
 * accept() and cancel() set returntext and leave that loop through finish(); afterwards run()
 * copies the answer, closes the window and discards it. An empty string means that no name was
 * given. The fold-out list shows the names already present in the folder that fits art.
 */
#include "commands/dialogMetaName.h"

#include "controls/TexteditClass.h"
#include "filesystem/ItemRights.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "metadata/MetaDataTemplates.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "windows/DialogLockGuard.h"
#include "windows/WindowModul.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Does not own the dialog. It turns null by itself when the dialog is destroyed, and get() then
// makes a new one.
QPointer<dialogMetaName> g_open;

constexpr int kWidth = 292;
constexpr int kOpenHeight = 60;
constexpr int kFoldedHeight = 56;
constexpr int kUnfoldedHeight = 330;
constexpr int kMaxNameLength = 254;

// The main window's top-left corner, where a dialog without a usable stored place goes.
QPoint mainWindowCorner()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("list"))
            return window->pos();
    }
    // Without a top-level window named "list" the dialog lands at 50, 200, the offset that open()
    // adds.
    return QPoint(0, 0);
}

}

dialogMetaName::dialogMetaName()
{
    setWindowTitle(QStringLiteral("Save meta data"));
    setFixedWidth(kWidth);
    resize(kWidth, kOpenHeight);

    EditField1 = new TexteditClass(TexteditClass::Lines::Single, this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(6, 4, 280, 22);
    EditField1->lineEdit()->setMaxLength(kMaxNameLength);
    EditField1->setContextMenuPolicy(Qt::NoContextMenu);
    QFont font = EditField1->font();
    // A stored size of 0 or less leaves the field's own font size, as a point size must be above
    // 0.
    if (Masse::Esystemfontsize > 0)
        font.setPointSize(Masse::Esystemfontsize);
    EditField1->setFont(font);

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(192, 34, 90, 20);
    C = new QPushButton(QStringLiteral("Cancel"), this);
    C->setObjectName(QStringLiteral("C"));
    C->setGeometry(90, 34, 90, 20);
    PopupArrow1 = new QToolButton(this);
    PopupArrow1->setObjectName(QStringLiteral("PopupArrow1"));
    PopupArrow1->setGeometry(5, 43, 19, 15);
    PopupArrow1->setArrowType(Qt::RightArrow);
    PopupArrow1->setAutoRaise(true);
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(12, 63, 260, 20);
    ListBox1 = new QTreeWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(11, 84, 270, 208);
    ListBox1->setColumnCount(2);
    ListBox1->setHeaderLabels({QStringLiteral("Template Name"), QString()});
    ListBox1->setColumnWidth(0, 160);
    ListBox1->setRootIsDecorated(false);
    // For looking only: a name taken is seen, never picked.
    ListBox1->setSelectionMode(QAbstractItemView::NoSelection);

    // The button and the field's own OK signal differ in the argument: only the latter lets an
    // empty name through.
    connect(OK, &QPushButton::clicked, this, [this] { accept(false); });
    connect(C, &QPushButton::clicked, this, [this] { cancel(); });
    connect(EditField1, &TexteditClass::OK, this, [this] { accept(true); });
    connect(PopupArrow1, &QToolButton::clicked, this, [this] { toggleList(); });
}

dialogMetaName::~dialogMetaName() = default;

dialogMetaName* dialogMetaName::get()
{
    if (!g_open)
        g_open = new dialogMetaName();
    return g_open;
}

QString dialogMetaName::Mselfshowmodal(const QString& name, const QString& kind)
{
    try {
        return get()->run(name, kind);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("dialogMetaName.Mselfshowmodal"));
        return QString();
    }
}

QString dialogMetaName::run(const QString& name, const QString& kind)
{
    // Anything may happen while the nested loop runs, even the destruction of this dialog. The
    // pointer then turns null, and no member may be touched after the loop.
    QPointer<dialogMetaName> self(this);
    // Cleared before the question, so a window closed by its title bar, which sets no text,
    // answers with an empty string.
    returntext.clear();
    art = kind;
    {
        const DialogLockGuard lock(1, this);
        EditField1->SetText(name);
        QEventLoop loop;
        // Points to a local variable of this block. finish() nulls it when it quits the loop, so
        // the later close() does not reach a loop that is gone.
        m_loop = &loop;
        setWindowModality(Qt::ApplicationModal);
        show();
        EditField1->lineEdit()->setFocus();
        EditField1->SelectAll();
        loop.exec();
    }
    if (!self)
        return QString();
    // Copied out of the member, because the dialog is given up before the answer is returned.
    const QString answer = returntext;
    globalrunning::WriteToConsole(QStringLiteral("return text") + answer);
    // Each use gets a new window, so an answer never lingers.
    g_open = nullptr;
    close();
    // Deleted later and not at once, since this method is still running on the object.
    deleteLater();
    return answer;
}

void dialogMetaName::cancel()
{
    returntext.clear();
    finish();
}

void dialogMetaName::accept(bool fromKey)
{
    const QString text = EditField1->Text();
    // A key accepts even an empty field (the caller takes that for a cancel); "." and ".."
    // can name no template file and are refused either way.
    if ((!fromKey && text.isEmpty()) || (!text.isEmpty() && MetaData::templateFileName(text).isEmpty())) {
        // A refused name only beeps: the loop goes on, and the text stays in the field to be
        // corrected.
        SystemBeep::current().beep();
        return;
    }
    returntext = text;
    finish();
}

void dialogMetaName::finish()
{
    // May be called twice for one question, first by accept() or cancel() and then by
    // closeEvent(); the second call finds m_loop null and does nothing.
    if (m_loop)
        m_loop->quit();
    m_loop = nullptr;
}

void dialogMetaName::toggleList()
{
    if (m_unfolded) {
        PopupArrow1->setArrowType(Qt::RightArrow);
        resize(kWidth, kFoldedHeight);
        m_unfolded = false;
        return;
    }
    PopupArrow1->setArrowType(Qt::DownArrow);
    resize(kWidth, kUnfoldedHeight);
    m_unfolded = true;
    // Read anew at each unfolding, so the list shows the folder as it is at that moment.
    showlist();
}

void dialogMetaName::showlist()
{
    try {
        ListBox1->clear();
        // Case does not matter: "QTUD" and "qtud" both choose the Quicktime folder, and any other
        // kind, also an empty one, the IPTC folder.
        const bool quickTime = art.compare(QLatin1String("qtud"), Qt::CaseInsensitive) == 0;
        StaticText1->setText(quickTime ? QStringLiteral("Quicktime userdata templates:") : QStringLiteral("IPTC templates:"));
        vantryFolders folders;
        const FolderItem folder = quickTime ? folders.QTuserdatafolder() : folders.IPTCMetadatafolder();
        // Adds a message in place of entries and greys the list out. The tree widget owns the
        // items added to it.
        const auto addDisabled = [this](const QString& text) {
            ListBox1->addTopLevelItem(new QTreeWidgetItem({text, QString()}));
            ListBox1->setEnabled(false);
        };
        if (folders.Lasterror != 0)
            addDisabled(QStringLiteral("The folder couldn't be found"));
        if (!folder.isNil() && folder.Exists()) {
            const int count = folder.Count();
            // TrueItem counts from 1, so the last index is count itself.
            for (int index = 1; index <= count; ++index) {
                const FolderItem entry = folder.TrueItem(index);
                if (entry.isNil() || !entry.Exists() || !FolderitemExt::Mvisible(entry))
                    continue;
                const std::optional<Date> modified = entry.ModificationDate();
                const QString date = modified ? QLocale().toString(modified->toQDateTime(), QLocale::ShortFormat) : QString();
                ListBox1->addTopLevelItem(new QTreeWidgetItem({entry.DisplayName(), date}));
                // Undoes the disabling that a message, from this or an earlier unfolding, left
                // behind.
                ListBox1->setEnabled(true);
            }
        }
        // The message about the folder counts as a row too, so the two messages never appear
        // together.
        if (ListBox1->topLevelItemCount() == 0)
            addDisabled(QStringLiteral("No items"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("dialogMetaName.showlist"));
    }
}

void dialogMetaName::open()
{
    const QList<ScreenArea> screens = WindowModul::screenAreas();
    // Without a screen the rectangle has width 0, so each x fails one of the first two tests below
    // and the stored place is not used.
    const QRect screen = screens.isEmpty() ? QRect() : screens.first().full;
    const int x = Masse::dialog1x;
    const int y = Masse::dialog1y;
    // bottom() is the last row inside the rectangle, hence the + 1; a further 30 pixels may hang
    // over. On a screen from 0 to 1080 the lower edge may reach 1110: with a height of 60, y 1050
    // is kept and 1051 is not.
    if (x < 10 || x > screen.width() || y < 60 || y + height() > screen.bottom() + 1 + 30)
        move(mainWindowCorner() + QPoint(50, 200));
    else
        move(x, y);
    WindowModul::setTransparency(this, 8);
    globalrunning::gOpenDialog = true;
}

void dialogMetaName::MouseEnter()
{
    WindowModul::MWfocus(this, true);
}

void dialogMetaName::MouseExit()
{
    WindowModul::MWunfocus();
}

// Escape or Command-period, wherever the focus is: the keys the field and the buttons leave.
bool dialogMetaName::keydown(QKeyEvent* key)
{
    // Qt reports the Command key of macOS as ControlModifier.
    const bool cancelKey = key->key() == Qt::Key_Escape
                           || (key->key() == Qt::Key_Period && key->modifiers().testFlag(Qt::ControlModifier));
    // While no question is open the key is left unhandled.
    if (!cancelKey || !isAsking())
        return false;
    cancel();
    return true;
}

void dialogMetaName::closeEvent(QCloseEvent* event)
{
    // Runs for each use, as run() itself calls close(), so the next dialog's open() finds the last
    // place whether the answer was a name or a cancel.
    Masse::dialog1x = x();
    Masse::dialog1y = y();
    globalrunning::gOpenDialog = false;
    // Closed by the title bar while asking: a cancel.
    finish();
    StandardWin::closeEvent(event);
}
