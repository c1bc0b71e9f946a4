/*
 * Builds a small tool window of fixed-place controls and ties it to the info list while it stands
 * open. instance() makes the window and opens it, bringUp() also puts it in front, and existing()
 * merely looks. open() takes status and position from the stored settings and installs the hook
 * through which a field click reaches Mchangefield; Close() writes the settings back and clears
 * the hook. Both ends share the one guarded window pointer, so a click after the window has gone
 * finds nothing.
 */
#include "infolist/IPTCFieldProps.h"

#include "controls/Buttonclass.h"
#include "controls/TembryButton.h"
#include "controls/TembryPopUp.h"
#include "controls/radiobuttonclass.h"
#include "foundation/Exc.h"
#include "infolist/InfoListLinks.h"
#include "infolist/MetaInfoStatic.h"
#include "desktop/ControlFonts.h"
#include "settings/Masse.h"
#include "windows/DialogStanding.h"
#include "windows/WindowModul.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

#include <exception>

namespace {

// QPointer turns null by itself when the window is deleted, which WA_DeleteOnClose brings about
// after a close; instance() then builds a new one instead of using a dead pointer.
QPointer<IPTCFieldProps>& theFieldPropsWindow()
{
    static QPointer<IPTCFieldProps> window;
    return window;
}

// The height of the main screen's menu bar: what lies above its work area.
int menuBarHeight()
{
    const QList<ScreenArea> screens = WindowModul::screenAreas();
    if (screens.isEmpty())
        return 0;
    // A full area from 0 and a work area from 25 give 25; without a menu bar or other strip at the
    // top the result is 0.
    return screens.first().available.top() - screens.first().full.top();
}

QLabel* staticText(QWidget* parent, const QString& text, const QRect& place, bool systemFont)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    if (systemFont) {
        ControlFonts::setTextSize(label, Masse::Esystemfontsize);
        ControlFonts::setTextFont(label, Masse::EsystemFont);
    }
    return label;
}

}

IPTCFieldProps::IPTCFieldProps()
    : StandardWin(nullptr, Qt::Tool)
{
    setWindowTitle(QStringLiteral("Field properties"));
    setObjectName(QStringLiteral("IPTCFieldProps"));
    // The panel of the main window's info list: a click in the main window leaves it in front.
    DialogStanding::standAboveMainWindow(this);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(kWidth, kHeight);

    m_infoC = new MetaInfoStatic(this);
    m_infoC->setObjectName(QStringLiteral("infoC"));
    m_infoC->setGeometry(4, 4, 205, 200);
    m_infoC->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_infoC->setText(QStringLiteral("   "));

    // The rule controls lie below the designed height; none of them acts.
    static const char* const kRules[] = {"Replaced Always", "Not Replaced", "Not Replaced, If Exists", "Added"};
    // One place for each rule and each button of m_TemplateProp: the loop uses one index for all
    // three, so they must stay the same length.
    static const QRect kRulePlaces[] = {{3, 213, 278, 20}, {3, 217, 285, 20}, {3, 216, 291, 20}, {3, 236, 285, 20}};
    for (std::size_t i = 0; i < m_TemplateProp.size(); ++i) {
        m_TemplateProp[i] = new radiobuttonclass(this);
        m_TemplateProp[i]->setObjectName(QStringLiteral("TemplateProp%1").arg(i));
        m_TemplateProp[i]->setText(QString::fromLatin1(kRules[i]));
        m_TemplateProp[i]->setGeometry(kRulePlaces[i]);
    }
    m_pop = new TembryPopUp(this);
    m_pop->setGeometry(3, 216, 122, 17);
    m_up = new TembryButton(this);
    m_up->setGeometry(129, 216, 18, 17);
    m_down = new TembryButton(this);
    m_down->setGeometry(151, 218, 18, 17);
    m_Titel2 = staticText(this, QStringLiteral("Template Properties"), {21, 218, 189, 17}, true);
    m_text2 = staticText(this, QStringLiteral("Field Data Will Be.."), {22, 216, 189, 17}, true);
    m_templatename = staticText(this, QString(), {12, 216, 189, 17}, false);
    m_PushButton1 = new Buttonclass(this);
    m_PushButton1->setText(QStringLiteral("Show IPTC Templates"));
    m_PushButton1->setGeometry(22, 324, 150, 20);
    m_PopupArrow1 = new QToolButton(this);
    m_PopupArrow1->setArrowType(Qt::DownArrow);
    m_PopupArrow1->setGeometry(4, 218, 15, 10);
    for (QWidget* control : std::initializer_list<QWidget*>{m_TemplateProp[0], m_TemplateProp[1], m_TemplateProp[2],
                                                            m_TemplateProp[3], m_pop, m_up, m_down, m_PushButton1,
                                                            m_PopupArrow1})
        control->setEnabled(false);
}

IPTCFieldProps::~IPTCFieldProps() = default;

IPTCFieldProps* IPTCFieldProps::instance()
{
    QPointer<IPTCFieldProps>& window = theFieldPropsWindow();
    if (!window) {
        // The pointer is set before openWindow(), so existing() already finds the window while it
        // opens.
        window = new IPTCFieldProps();
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->openWindow();
    }
    return window;
}

IPTCFieldProps* IPTCFieldProps::existing()
{
    return theFieldPropsWindow();
}

void IPTCFieldProps::bringUp()
{
    IPTCFieldProps* window = instance();
    window->show();
    window->raise();
}

void IPTCFieldProps::Mchangefield(int fieldId, const QString& label)
{
    try {
        m_infoC->SHowiptcinfo(label, fieldId, QString());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IPTCFieldProps.Mchangefield"));
    }
}

void IPTCFieldProps::preopen()
{
    ismetal = true;
}

void IPTCFieldProps::open()
{
    try {
        HasFloat = true;
        WindowModul::setTransparency(this, Masse::ETranslist);
        // Held here while the window is open and handed back by Close(), so what setStatus()
        // changes is kept.
        m_status = Masse::estat16;
        // The info list reaches the window only while it is open.
        InfoListLinks::Mchangefield = [](int fieldId, const QString& label) {
            // Looked up at each call rather than captured, so the hook never holds a window that
            // may have been deleted.
            if (IPTCFieldProps* window = existing())
                window->Mchangefield(fieldId, label);
        };
        // Zero and negative lefts both count as not stored.
        if (Masse::ew16x <= 0)
            Masse::ew16x = kFallbackLeft;
        // With a menu bar 25 high, a stored top of 25 or less becomes 40 and 26 is kept; with
        // none, a top of 0 still becomes 40.
        if (menuBarHeight() >= Masse::ew16y)
            Masse::ew16y = kFallbackTop;
        int left = Masse::ew16x;
        int top = Masse::ew16y;
        WindowModul::MWpos(this, left, top, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IPTCFieldProps.Open"));
    }
}

void IPTCFieldProps::closeEvent(QCloseEvent* event)
{
    // The base class may refuse the close. The settings are written and the hook cleared just when
    // it went through, while the window still has its geometry.
    StandardWin::closeEvent(event);
    if (event->isAccepted())
        Close();
}

void IPTCFieldProps::Close()
{
    try {
        InfoListLinks::Mchangefield = nullptr;
        Masse::ew16h = height();
        Masse::ew16w = width();
        Masse::ew16x = geometry().x();
        Masse::ew16y = geometry().y();
        Masse::estat16 = m_status;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("IPTCFieldProps.Close"));
    }
}
