#include "windows/Zoomkey.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "desktop/ApplicationMenuBar.h"
#include "multimedia/Canvas.h"
#include "desktop/MacKeyboard.h"
#include "platform/Timer.h"
#include "settings/Masse.h"
#include "windows/DialogLockGuard.h"
#include "windows/KeyConverter.h"
#include "windows/WindowShell.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>

namespace {

QPointer<Zoomkey> g_open;

// The program's dialog font: "System" names stand for the desktop's own font; sizes in pixels
// so the texts fit the fixed layout on any screen.
void useDialogFont(QWidget* control, int pixelSize)
{
    QFont font = control->font();
    if (!Masse::EsystemFont.startsWith(QLatin1String("System")))
        font.setFamily(Masse::EsystemFont);
    font.setPixelSize(pixelSize);
    control->setFont(font);
}

const QString kFieldSeparator = QStringLiteral(", ");

}

Zoomkey::Zoomkey()
    : StandardWin(nullptr, Qt::Dialog)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setFixedSize(293, 114);

    focusC = new Canvas(this);
    focusC->setGeometry(1, 2, 23, 17);
    focusC->setFocusPolicy(Qt::StrongFocus);

    StaticText1 = new QLabel(QStringLiteral("Please enter a key or key-combination and press \"OK\""), this);
    StaticText1->setGeometry(10, 32, 272, 46);
    StaticText1->setWordWrap(true);
    useDialogFont(StaticText1, Masse::Esystemfontsize);

    // Holds the raw key list for the record; never shown.
    resultint = new QLabel(this);
    resultint->setGeometry(81, 1, 131, 14);
    useDialogFont(resultint, 9);
    resultint->setVisible(false);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(161, 82, 90, 20);
    useDialogFont(PushButton1, 13);
    connect(PushButton1, &QPushButton::clicked, this, &Zoomkey::PushButton1_Action);

    Timer1 = new Timer(this);
    Timer1->setPeriod(50);
    Timer1->onAction = [this] { Timer1_Action(); };

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setGeometry(53, 82, 90, 20);
    connect(PushButton2, &QPushButton::clicked, this, &Zoomkey::PushButton2_Action);

    resultkey = new QLabel(this);
    resultkey->setGeometry(14, 6, 267, 22);
    useDialogFont(resultkey, Masse::Esystemfontsize);

    // Return and Escape are keys like any other here: neither button answers them.
    PushButton1->setAutoDefault(false);
    PushButton2->setAutoDefault(false);
    focusC->setFocus();
}

Zoomkey::~Zoomkey() = default;

Zoomkey* Zoomkey::get()
{
    if (!g_open)
        g_open = new Zoomkey();
    return g_open;
}

int Zoomkey::showhcwin(QString& keys, QString& names)
{
    try {
        KeyConverter::InitKeys();
        // The hot key's current names show until a key is pressed.
        resultkey->setText(keys.isEmpty() ? QStringLiteral("Not defined") : keys);
        QPointer<Zoomkey> self(this);
        {
            WindowShell::Menublocker = true;
            ApplicationMenuBar::requestEnabling();
            const DialogLockGuard lock(1, this);
            QEventLoop loop;
            m_loop = &loop;
            // Application-modal, so the menu bar and the other windows wait as well.
            setWindowModality(Qt::ApplicationModal);
            show();
            raise();
            activateWindow();
            focusC->setFocus();
            Timer1->setMode(Timer::ModeMultiple);
            loop.exec();
        }
        if (self) {
            m_loop = nullptr;
            keys = keystring;
            names = keynames;
            g_open = nullptr;    // both buttons end this dialog: the next use gets a new one
            close();
        } else {
            keys.clear();
            names.clear();
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Zoomkey.showhcwin"));
        keys.clear();
        names.clear();
    }
    WindowShell::Menublocker = false;
    ApplicationMenuBar::requestEnabling();
    return 0;
}

void Zoomkey::Timer1_Action()
{
    try {
        QStringList fields;
        for (const int code : MacKeyboard::keysDown())
            fields.append(QString::number(code));
        if (fields.isEmpty())
            return;    // keep showing the combination recorded last
        const QString list = fields.join(kFieldSeparator);
        if (fields.size() <= 3) {
            hk1 = fields.value(0).toInt();
            hk2 = fields.value(1).toInt();
            hk3 = fields.value(2).toInt();
            m_recorded = static_cast<int>(fields.size());
        }
        // Second, third, first: the modifiers (55 to 59) sort between the letters and the
        // function keys, so this puts them before a letter. Code 0 is the A key and is named.
        QString text;
        const int order[] = {1, 2, 0};
        const int values[] = {hk1, hk2, hk3};
        for (const int index : order) {
            if (index < m_recorded)
                text += QLatin1Char(' ') + KeyConverter::KeyToName(values[index]);
        }
        keynames = text;
        resultkey->setText(keynames);
        keystring = list;
        if (resultint->text() != list)
            resultint->setText(list);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Zoomkey.Timer1_Action"));
    }
}

void Zoomkey::PushButton1_Action()
{
    finish();
}

void Zoomkey::PushButton2_Action()
{
    keystring.clear();
    keynames.clear();
    finish();
}

void Zoomkey::finish()
{
    Timer1->setMode(Timer::ModeOff);
    if (m_loop)
        m_loop->quit();
    else
        close();
}

bool Zoomkey::CancelClose()
{
    // Closed by the window manager while it runs: as "Cancel".
    if (!m_loop)
        return false;
    PushButton2_Action();
    return true;
}
