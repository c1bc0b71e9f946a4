#include "infolist/InfoListActivator.h"

#include "controls/Buttonclass.h"
#include "controls/ControlPlacing.h"
#include "controls/HelpButton.h"
#include "controls/StaticTextClass.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListActivatorClass.h"
#include "infolist/InfoListbox.h"
#include "windows/DialogStanding.h"
#include "windows/WinAbdecker.h"
#include "windows/WindowModul.h"

#include <QKeyEvent>
#include <QPalette>
#include <QPointer>

#include <exception>

namespace {

constexpr int kDesignHeight = 366;
constexpr int kButtonTextSize = 13;

QPointer<InfoListActivator>& theFieldWindow()
{
    static QPointer<InfoListActivator> window;
    return window;
}

Buttonclass* fieldButton(QWidget* parent, const char* name, const char* caption, const QRect& frame)
{
    auto* button = ControlPlacing::place<Buttonclass>(parent, name, frame, QString::fromLatin1(caption));
    QFont font = button->font();
    font.setPixelSize(kButtonTextSize);
    button->setFont(font);
    return button;
}

}

InfoListActivator::InfoListActivator() : StandardWin(nullptr, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Visible fields"));
    setObjectName(QStringLiteral("InfoListActivator"));
    resize(240, kDesignHeight);
    setMinimumSize(240, 250);
    setMaximumSize(240, 800);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(242, 242, 242));
    setPalette(colours);
    setAutoFillBackground(true);

    StaticText2 = new StaticTextClass(this);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setGeometry(5, 2, 368, 17);
    lb1 = new InfoListActivatorClass(this);
    lb1->setObjectName(QStringLiteral("lb1"));
    QFont listFont = lb1->font();
    listFont.setPointSize(11);
    lb1->setFont(listFont);
    StaticText1 = new StaticTextClass(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    HelpButton1 = new HelpButton(this);
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    HelpButton1->hs = QStringLiteral("12");
    std = fieldButton(this, "std", "Standard", QRect(39, 339, 90, 20));
    PushButton2 = fieldButton(this, "PushButton2", "Save", QRect(136, 339, 90, 20));
    Abdecker = new WinAbdecker(this);
    Abdecker->setObjectName(QStringLiteral("Abdecker"));

    connect(std, &QPushButton::clicked, this, [this] { std_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(lb1, &InfoListActivatorClass::haschanged, this, [this](bool) { PushButton2->setEnabled(true); });
    lb1->Mousedown = [](int, int) { return false; };
    resizeEvent(nullptr);
}

InfoListActivator::~InfoListActivator() = default;

InfoListActivator* InfoListActivator::instance()
{
    QPointer<InfoListActivator>& window = theFieldWindow();
    if (!window) {
        window = new InfoListActivator();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window;
}

InfoListActivator* InfoListActivator::existing()
{
    return theFieldWindow();
}

// The list follows the window's height; the note, the help and the buttons keep to the bottom.
void InfoListActivator::resizeEvent(QResizeEvent* event)
{
    if (event)
        StandardWin::resizeEvent(event);
    const int below = height() - kDesignHeight;
    lb1->setGeometry(-1, 23, 242, 300 + below);
    StaticText1->setGeometry(5, 330 + below, 233, 6);
    HelpButton1->setGeometry(9, 338 + below, 22, 22);
    std->move(39, 339 + below);
    PushButton2->move(136, 339 + below);
    Abdecker->setGeometry(0, 0, width(), height());
}

int InfoListActivator::Mshow(int left, int top, int firstId, int lastId, const QString& note, bool lock,
                             const QString& title, bool editable, InfoListbox* infoList)
{
    try {
        setGeometry(left, top, width(), height());
        StaticText1->setText(note);
        PushButton2->setEnabled(!lock);
        StaticText2->setText(title);
        DialogStanding::standAbove(this, infoList);
        openWindow();
        show();
        std->setVisible(editable);
        LoadInfo(firstId, lastId, lock, title, editable, infoList);
        WindowModul::MWfocus(this, true);
    } catch (...) {
        Exc::MR(::std::current_exception(), QStringLiteral("InfoListActivator.Mshow"));
    }
    return 0;
}

int InfoListActivator::LoadInfo(int firstId, int lastId, bool lock, const QString& title, bool editable,
                                InfoListbox* infoList)
{
    Q_UNUSED(title)
    lb1->loadinfo(firstId, lastId, lock, editable, infoList);
    return 0;
}

void InfoListActivator::PushButton2_Action()
{
    lb1->saveInfo();
    globalrunning::ccc(QStringLiteral("save info"));
    PushButton2->setEnabled(false);
}

void InfoListActivator::std_Action()
{
    lb1->standard();
    PushButton2->setEnabled(true);
}

void InfoListActivator::Activate()
{
    WindowModul::MWfocus(this, true);
}

bool InfoListActivator::mousedown(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    WindowModul::MWfocus(this, true);
    return false;
}
