// The pages of the text, ASCII and hex previews and of the IPTC editor's rules.
#include "prefs/PrefsFieldBindings.h"
#include "prefs/PrefsPage.h"

#include "controls/Buttonclass.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"
#include "controls/StaticTextClass.h"
#include "controls/TexteditClass.h"
#include "metadata/Lan_IPTCproModul.h"
#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

#include <QEvent>
#include <QLineEdit>

using namespace PrefsFieldBindings;

namespace {

const QString kLoadImmediately = QStringLiteral("kb load immediately*");
// Explains the asterisk in kLoadImmediately, so every page that calls addLength shows this text
// too. The two strings must be changed together.
const QString kFootnote = QStringLiteral(
    "*A value of -1 loads the whole file immediately. You can load the missing data with a click "
    "on the \"Load Text\" button.");

// A length field at the left of the row, its "kb load immediately*" label beside it.
void addLength(PrefsPageContext& context, const char* name, const char* label, int top, int* setting)
{
    // The field covers x 175 to 235 and the label starts at 242, which leaves a gap of 7. The
    // setting is passed as an address, so it has to outlive the page; the callers pass static
    // members of Masse.
    auto field = addTextField(context.page, QString::fromLatin1(name), 175, top, 60, 22);
    PrefsFieldBindings::bindLength(field, setting, context.startblocker);
    addLabel<StaticText11p>(context.page, QString::fromLatin1(label), kLoadImmediately, 242, top + 2, 230, 20);
}

// The separator reaches its setting when the field loses the focus; an empty one would glue the
// entries of a repeated field together, so the standard separator takes its place at once.
class SeparatorFocus : public QObject {
public:
    SeparatorFocus(QLineEdit* field, bool* startblocker)
        : QObject(field), m_field(field), m_startblocker(startblocker)
    {
        // The field is both the parent and the watched object, so the filter is deleted with it
        // and m_field cannot dangle while events arrive.
        field->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Focus changes while startblocker is set are ignored, so the setting keeps its value
        // during that time.
        if (watched == m_field && event->type() == QEvent::FocusOut && !*m_startblocker) {
            // The replacement comes before the store, so the setting below reads the corrected
            // text. An emptied field therefore shows and stores a comma and a space; a single
            // blank counts as text and is kept.
            if (m_field->text().isEmpty())
                m_field->setText(QStringLiteral(", "));
            Lan_IPTCproModul::EiptcSeparator = m_field->text();
        }
        // The event is only observed. Returning true would keep the focus-out from the field,
        // which needs it to end its own editing state.
        return false;
    }

private:
    QLineEdit* m_field;
    bool* m_startblocker;
};

} // namespace

namespace PrefsPages {

// Two groups of the same build, one for plain text and one for RTF, each with a length field and a
// checkbox. The first ends at 12 + 80 = 92 and the second at 100 + 80 = 180, so the footnote that
// serves both starts at 192.
void page8(PrefsPageContext& context)
{
    QWidget* page = context.page;
    addGroup(page, QStringLiteral("GroupBox8"), QStringLiteral("Text preview"), 160, 12, 336, 80);
    addCheckBox(context, Masse::Stored::EstyledText, QStringLiteral("Show styles"), 34);
    addLength(context, "Textlen", "StaticText45", 60, &Masse::ELTextlength);
    addGroup(page, QStringLiteral("GroupBox28"), QStringLiteral("RTF preview"), 160, 100, 336, 80);
    addLength(context, "rtflen", "StaticText47", 122, &Masse::ELRTFlength);
    addCheckBox(context, Masse::Stored::ErtfWarner, QStringLiteral("Warn before saving unsopported tags"), 150);
    addLabel<StaticTextClass>(page, QStringLiteral("StaticText46"), kFootnote, 160, 192, 336, 48);
}

// One group from 12 to 122 holds the three rows at 36, 66 and 92; a further row needs a taller
// group and a lower footnote.
void page13(PrefsPageContext& context)
{
    addGroup(context.page, QStringLiteral("GroupBox26"), QStringLiteral("Ascii preview"), 160, 12, 336, 110);
    addLength(context, "ASCIITextlen", "StaticText41", 36, &Masse::ELAsciilength);
    addCheckBox(context, Masse::Stored::ELasciishowinvisibles, QStringLiteral("Hide invisibles"), 66);
    addCheckBox(context, Masse::Stored::EallowAsciiEditing, QStringLiteral("Allow Ascii editing"), 92);
    addLabel<StaticTextClass>(context.page, QStringLiteral("StaticText42"), kFootnote, 160, 134, 336, 48);
}

void page14(PrefsPageContext& context)
{
    addGroup(context.page, QStringLiteral("GroupBox27"), QStringLiteral("Hex preview"), 160, 12, 336, 60);
    addLength(context, "Hexlen", "StaticText43", 36, &Masse::ELHexlength);
    addLabel<StaticTextClass>(context.page, QStringLiteral("StaticText44"), kFootnote, 160, 84, 336, 48);
}

// The checkbox is tied to its setting through addCheckBox, while the separator is a plain line
// edit that is filled here and written back by SeparatorFocus.
void page16(PrefsPageContext& context)
{
    QWidget* page = context.page;
    addGroup(page, QStringLiteral("GroupBox17"), QStringLiteral("Tags"), 160, 12, 336, 56);
    addCheckBox(context, Masse::Stored::Eiptccuttaglen, QStringLiteral("Cut tag len to IPTC standard"), 36);
    addGroup(page, QStringLiteral("GroupBox25"), QStringLiteral("Separator for fields with multiple entries"), 160, 78, 336, 60);

    auto field = addControl<QLineEdit>(page, QStringLiteral("iptctrenner"), 175, 102, 200, 22);
    ControlFonts::setTextSize(field, Masse::Esystemfontsize);
    field->setText(Lan_IPTCproModul::EiptcSeparator);
    // Not a leak: the field owns the filter. It is installed after the field has its text, so the
    // stored separator is already there at the first focus change.
    new SeparatorFocus(field, context.startblocker);

    auto standard = addControl<Buttonclass>(page, QStringLiteral("Buttonclass1"), 385, 103, 80, 19);
    standard->setText(QStringLiteral("Standard"));
    // The field is the connection's context object, so the captured pointer is not used once the
    // field is gone.
    QObject::connect(standard, &QPushButton::clicked, field, [field] { field->setText(QStringLiteral(", ")); });
}

}
