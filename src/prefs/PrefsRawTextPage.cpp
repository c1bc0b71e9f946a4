/*
 * Builds the raw-text page and reads its type list back, and defines two of the services behind
 * the preferences. The settings take three ways: the check boxes go through the binding table, the
 * first-load length is written as it is typed, and the type list lives in the table widget, filled
 * from Types::ErawTypes by page12 and handed out by rawTypesFromTable. Edits to the list therefore
 * do not reach the setting until a caller stores that result.
 */
#include "prefs/PrefsNumberText.h"
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsControlPlacing.h"
#include "prefs/PrefsPage.h"
#include "prefs/PrefsServices.h"
#include "prefs/RawTypesTable.h"

#include "controls/ButtonClassSmall.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"
#include "controls/StaticTextClass.h"
#include "foundation/Types.h"
#include "items/FolderItem.h"
#include "resources/ProjectPictures.h"
#include "filesystem/OpeningApplications.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"

#include <QLineEdit>


// Gives an empty string when the application found for the document does not exist, so callers
// need no check of their own.
QString PrefsServices::applicationNameFor(const FolderItem& document)
{
    const FolderItem application = OpeningApplications::forItem(document);
    return application.Exists() ? OpeningApplications::displayName(application) : QString();
}

void PrefsServices::playDropSound()
{
    // Without a sound object nothing is played. The volume is set first, so playing starts at 70.
    if (const SoundRef sound = Submarine()) {
        sound->setVolume(70);
        sound->play();
    }
}

namespace PrefsPages {

void page12(PrefsPageContext& context)
{
    QWidget* page = context.page;
    // The table is shorter than the layout's, so the box ends above the window's OK button.
    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBox10"), 160, 5, 338, 297, QStringLiteral("Raw text preview"));
    PrefsControlPlacing::place<CheckBoxClass>(page, PrefsBinder::controlName(StringKonstanten::Stored::Erawtext), 170, 22, 180, 18, QStringLiteral("Show raw text from:"));
    context.table->push_back(PrefsBinder::row(StringKonstanten::Stored::Erawtext));

    auto cut = PrefsControlPlacing::place<ButtonClassSmall>(page, QStringLiteral("clear"), 400, 22, 45, 18, QStringLiteral("Cut"));
    auto add = PrefsControlPlacing::place<ButtonClassSmall>(page, QStringLiteral("PushButton3"), 450, 22, 45, 18, QStringLiteral("New"));
    auto table = new RawTypesTable(context.services, page);
    // rawTypesFromTable finds the table by this name, so the two must change together.
    table->setObjectName(QStringLiteral("bb"));
    // The table is made without place(), so it takes off the panel's origin itself: 170, 44
    // becomes 17, 47 on the page.
    table->setGeometry(QRect(170, 44, 325, 140).translated(-PrefsControls::kPanelOrigin));
    table->load(Types::ErawTypes);
    // Nothing is selected yet, and the connection below acts only on a change of selection.
    cut->setEnabled(false);
    QObject::connect(table, &QTableWidget::itemSelectionChanged, cut,
                     [cut, table] { cut->setEnabled(!table->selectedRanges().isEmpty()); });
    QObject::connect(cut, &QPushButton::clicked, table, &RawTypesTable::cutSelected);
    QObject::connect(add, &QPushButton::clicked, table, &RawTypesTable::addNew);
    auto hint = PrefsControlPlacing::place<StaticText11p>(page, QStringLiteral("StaticText8"), 170, 188, 325, 28,
                                     QStringLiteral("Drop file or press 'new' and type in a Mac file type or suffix (incl. '.')"));
    hint->setWordWrap(true);

    // The length is typed in kilobytes and kept in bytes, keystroke by keystroke.
    auto length = PrefsControlPlacing::place<QLineEdit>(page, QStringLiteral("RawTExtlen"), 170, 222, 50, 20);
    length->setText(PrefsNumberText::kilobytes(Masse::ELRawlength));
    QObject::connect(length, &QLineEdit::textEdited, length, [](const QString& text) {
        // Text that does not read yet keeps the old length: typing -1 passes through "-", which
        // changes nothing, and then stores -1.
        Masse::ELRawlength = PrefsNumberText::bytesFromKilobytes(text).value_or(Masse::ELRawlength);
    });
    // Leaving the field never changes the setting. A stored 1500 shows as 1.5, which reads as
    // 1536; the stored 1500 stays and is shown again.
    QObject::connect(length, &QLineEdit::editingFinished, length, [length] {
        if (PrefsNumberText::bytesFromKilobytes(length->text()).value_or(Masse::ELRawlength) != Masse::ELRawlength)
            length->setText(PrefsNumberText::kilobytes(Masse::ELRawlength));
    });
    PrefsControlPlacing::place<StaticText11p>(page, QStringLiteral("StaticText39"), 226, 224, 150, 16, QStringLiteral("kb load immediately*"));

    PrefsControlPlacing::place<CheckBoxClass>(page, PrefsBinder::controlName(Masse::Stored::ELrawshowinvisibles), 170, 248, 200, 18, QStringLiteral("Hide invisibles"));
    context.table->push_back(PrefsBinder::row(Masse::Stored::ELrawshowinvisibles));
    auto note = PrefsControlPlacing::place<StaticTextClass>(page, QStringLiteral("StaticText40"), 170, 270, 320, 28,
                                       QStringLiteral("*A value of -1 loads the whole file immediately. You can load the "
                                                      "missing data with a click on the \"Load Text\" button."));
    note->setWordWrap(true);
}

// A null page, or one without the table, gives an empty string.
QString rawTypesFromTable(QWidget* page12)
{
    const auto table = page12 ? page12->findChild<RawTypesTable*>(QStringLiteral("bb")) : nullptr;
    return table ? table->list() : QString();
}

}
