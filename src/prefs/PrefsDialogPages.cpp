/*
 * Builds three preferences pages and supplies the login-item service that one of them calls. page6
 * makes a check box for each entry of a local list and adds a row to the context's table; the
 * values are read and written later, when PrefsBinder opens that table. page9 has no stored
 * setting: its button calls the service directly and beeps on failure. page10 adds no rows either,
 * only a list and a note.
 */
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsControlPlacing.h"
#include "prefs/PrefsPage.h"
#include "prefs/PrefsServices.h"

#include "controls/Buttonclass.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"
#include "controls/StaticTextClass.h"
#include "inspector/enablerlistbox.h"
#include "desktop/LoginItems.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"


// Answers 0 when the program is already listed, so a second click neither adds a duplicate nor
// counts as an error. Otherwise the result of the add is passed on, and page9 treats anything but
// 0 as failure.
int PrefsServices::addLoginItem()
{
    const QByteArray program = LoginItems::programFile();
    const QByteArray folder = LoginItems::autostartFolder();
    if (LoginItems::isListed(folder, program))
        return 0;
    return LoginItems::add(folder, Masse::EmyName, program);
}

namespace PrefsPages {

void page6(PrefsPageContext& context)
{
    QWidget* page = context.page;
    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBox4"), 166, 8, 330, 226, QStringLiteral("Dialogs"));
    struct Box {
        const SettingDecl& setting;
        const char* caption;    // on the box, or on the text beside it
        const char* label;      // the text beside a box without a caption of its own
        int top;
        int height;
    };
    const Box boxes[] = {
        {Masse::Stored::EAskBeforeDelete, "Ask before deleting files", nullptr, 28, 18},
        {Masse::Stored::ENoAskcreator, "Ask before changing an item's creator signature", nullptr, 50, 18},
        {Masse::Stored::ENoAsktype, "Ask before changing an item's file type signature", nullptr, 72, 18},
        {Masse::Stored::ENoAskdate, "Ask before changing an item's date", "StaticText25", 94, 18},
        {Masse::Stored::Enoasksuffix, "Ask before changing an item's extension", "StaticTextClass1", 116, 18},
        {Masse::Stored::Enoaskapp,
         "Ask before selecting a new original for an alias or changing the opening application for a file on drop",
         "StaticTextClass2", 138, 32},
        {Masse::Stored::EDonotvolumenameEqualcheck, "Warn against equal volume names", nullptr, 176, 18},
    };
    for (const Box& box : boxes) {
        const QString caption = QString::fromUtf8(box.caption);
        // The control must carry the name from the setting's declaration, because the binder finds
        // it by that name and skips the row when nothing matches.
        const QString name = PrefsBinder::controlName(box.setting);
        if (!box.label) {
            PrefsControlPlacing::place<CheckBoxClass>(page, name, 176, box.top, 310, box.height, caption);
        } else {
            // Here the box is only the 18 pixel square, and its words go into a label of their own
            // that can wrap. The longest caption gets a height of 32 for this, and the next box
            // starts at 176 to clear it.
            PrefsControlPlacing::place<CheckBoxClass>(page, name, 176, box.top, 18, 18);
            const QString label = QString::fromLatin1(box.label);
            // The name's prefix picks the class: StaticText25 becomes a StaticText11p, while
            // StaticTextClass1 has a C where the 2 would be and becomes a StaticTextClass. The
            // cast gives both branches the common type QLabel.
            QLabel* text = label.startsWith(QLatin1String("StaticText2"))
                               ? static_cast<QLabel*>(PrefsControlPlacing::place<StaticText11p>(page, label, 196, box.top + 1, 290, box.height, caption))
                               : PrefsControlPlacing::place<StaticTextClass>(page, label, 196, box.top + 1, 290, box.height, caption);
            text->setWordWrap(true);
        }
        context.table->push_back(PrefsBinder::row(box.setting));
    }
}

void page9(PrefsPageContext& context)
{
    // The startup-items alias and the text-services fix have no counterpart here: only the
    // login item is offered.
    PrefsControlPlacing::place<GroupBoxClass>(context.page, QStringLiteral("GroupBox13"), 166, 8, 330, 70, QStringLiteral("Login items"));
    auto add = PrefsControlPlacing::place<Buttonclass>(context.page, QStringLiteral("PushButton5"), 180, 40, 160, 22,
                                  QStringLiteral("Add to Login Items"));
    // The click comes after this function has returned, so the handler keeps the services pointer
    // rather than the context. The services must outlive the button.
    PrefsServices* services = context.services;
    QObject::connect(add, &QPushButton::clicked, add, [services] {
        if (services->addLoginItem() != 0)
            SystemBeep::current().beep();
    });
}

void page10(PrefsPageContext& context)
{
    QWidget* page = context.page;
    PrefsControlPlacing::place<GroupBoxClass>(page, QStringLiteral("GroupBoxClass1"), 166, 8, 330, 236, QStringLiteral("Enabler"));
    PrefsControlPlacing::place<StaticText11p>(page, QStringLiteral("StaticText3"), 176, 26, 310, 16, Masse::EmyName + QStringLiteral(" Enabled In"));
    PrefsControlPlacing::place<enablerlistbox>(page, QStringLiteral("enablerlist"), 176, 46, 310, 150);
    auto note = PrefsControlPlacing::place<StaticText11p>(page, QStringLiteral("StaticText2"), 176, 202, 310, 36,
                                     QStringLiteral("To create your own Enabler for your favorite AppleScriptable "
                                                    "application, load the \"Quorbel\" package from our Website"));
    // The note has room for 36 pixels; wrap lets it grow when the label's open signal comes and
    // the text needs more.
    PrefsControlPlacing::wrap(note);
    note->setStyleSheet(QStringLiteral("color: #002EFF"));
}

}
