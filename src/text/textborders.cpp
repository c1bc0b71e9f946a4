/*
 * Lets the user edit the four print margins in millimetres while Masse holds them in points. The
 * constructor builds the controls and calls fill() to turn the settings into text; ok() turns the
 * text back into points and closes the dialog. The check box stays outside that round trip, as its
 * click writes the setting directly. instance() only finds or makes the dialog, so showing it is
 * left to the caller.
 */
#include "text/textborders.h"

#include "controls/Buttonclass.h"
#include "controls/CheckBoxClass.h"
#include "controls/StaticTextClass.h"
#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"
#include "text/PrintMargins.h"
#include "windows/WindowModul.h"

#include <QFont>

namespace {

// Returns the control with its own type, so that one expression can make it, place it and store it
// in a typed member. The parent given to its constructor owns it.
template <class Control>
Control* placed(Control* control, int x, int y, int width, int height)
{
    control->setGeometry(x, y, width, height);
    QFont font = control->font();
    font.setPointSize(12);
    control->setFont(font);
    return control;
}

StaticTextClass* label(QWidget* parent, const QString& text, int x, int y, int width)
{
    auto* control = placed(new StaticTextClass(parent), x, y, width, 21);
    control->setText(text);
    return control;
}

}

textborders* textborders::instance()
{
    // The QPointer turns null when Qt deletes the dialog after a close, so the next call builds a
    // fresh one from the current settings.
    if (s_instance.isNull())
        s_instance = new textborders();
    return s_instance.data();
}

textborders::textborders()
{
    setWindowTitle(QStringLiteral("Set print margins"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(289, 183);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    etop = placed(new TexteditClass(TexteditClass::Lines::Single, this), 83, 53, 46, 22);
    label(this, QStringLiteral("Top"), 17, 53, 60);
    CheckBox1 = placed(new CheckBoxClass(this), 15, 14, 190, 20);
    CheckBox1->setText(QStringLiteral("Use margins"));
    ebot = placed(new TexteditClass(TexteditClass::Lines::Single, this), 83, 92, 46, 22);
    eleft = placed(new TexteditClass(TexteditClass::Lines::Single, this), 226, 52, 46, 22);
    eright = placed(new TexteditClass(TexteditClass::Lines::Single, this), 226, 91, 46, 22);
    label(this, QStringLiteral("Bottom"), 17, 92, 60);
    label(this, QStringLiteral("Left"), 154, 53, 60);
    label(this, QStringLiteral("Right"), 154, 92, 60);
    PushButton1 = placed(new Buttonclass(this), 197, 151, 75, 20);
    PushButton1->setText(QStringLiteral("OK"));
    PushButton1->setDefault(true);
    label(this, QStringLiteral("(mm)"), 17, 126, 278);
    PushButton2 = placed(new Buttonclass(this), 105, 151, 75, 20);
    PushButton2->setText(QStringLiteral("Cancel"));

    // Set before toggled is connected, so showing the stored state does not run the handler that
    // writes it. For the same reason bind() has to be called by hand below for the first state.
    CheckBox1->setChecked(Masse::ETusePrintmargins);
    // The fields are enabled only while the margins are used; a click takes effect at once,
    // also when the dialog is cancelled afterwards.
    auto bind = [this](bool on) {
        for (TexteditClass* field : {etop, ebot, eleft, eright})
            field->setEnabled(on);
    };
    bind(Masse::ETusePrintmargins);
    connect(CheckBox1, &QAbstractButton::toggled, this, [bind](bool on) {
        Masse::ETusePrintmargins = on;
        bind(on);
    });
    connect(PushButton1, &QAbstractButton::clicked, this, &textborders::ok);
    connect(PushButton2, &QAbstractButton::clicked, this, &QDialog::reject);
    for (TexteditClass* field : {etop, ebot, eleft, eright})
        connect(field, &TexteditClass::Gotfocus, this, [this] { WindowModul::MWfocus(this, true); });
    fill();
}

void textborders::fill()
{
    ebot->SetText(QString::number(PrintMargins::millimetresOf(Masse::EtPrintMarginbottom)));
    eleft->SetText(QString::number(PrintMargins::millimetresOf(Masse::EtPrintMarginleft)));
    eright->SetText(QString::number(PrintMargins::millimetresOf(Masse::EtPrintMarginright)));
    etop->SetText(QString::number(PrintMargins::millimetresOf(Masse::EtPrintMarginTop)));
}

void textborders::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    try {
        WindowModul::MWfocus(this, true);
        etop->setFocus();
        // The whole text is selected, so typing replaces the old value.
        etop->setSelection(0, int(etop->Text().size()));
    } catch (...) {
        Exc::MR(std::current_exception(), "textborders.Open");
    }
}

void textborders::mousePressEvent(QMouseEvent* event)
{
    Q_UNUSED(event)
    WindowModul::MWfocus(this, true);
}

void textborders::ok()
{
    // The fields are converted one after the other: when one throws, the margins stored before it
    // keep their new values, the others stay as they were, and the dialog closes all the same.
    try {
        Masse::EtPrintMarginright = PrintMargins::pointsOf(eright->Text());
        Masse::EtPrintMarginleft = PrintMargins::pointsOf(eleft->Text());
        Masse::EtPrintMarginTop = PrintMargins::pointsOf(etop->Text());
        Masse::EtPrintMarginbottom = PrintMargins::pointsOf(ebot->Text());
    } catch (...) {
        Exc::MR(std::current_exception(), "textborders.OK");
    }
    accept();
}
