/*
 * Builds a page from a titled box and a blue explanatory text, and adds no row to the binding
 * table, since nothing here can be changed.
 */
#include "prefs/PrefsPage.h"

#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"

#include <QPalette>
#include <QWidget>

// How drags carry items into other applications: text only, no setting.
void PrefsPages::page5(PrefsPageContext& context)
{
    QWidget* page = context.page;

    auto* group = new GroupBoxClass(page);
    group->setObjectName(QStringLiteral("GroupBox6"));
    group->setTitle(QStringLiteral("Interaction with other applications"));
    // Layout position less the panel's origin of 153, -3: 160, 3 becomes 7, 6 on the page.
    group->setGeometry(160 - 153, 3 + 3, 336, 95);

    auto* text = new StaticText11p(page);
    text->setObjectName(QStringLiteral("StaticText4"));
    text->setGeometry(172 - 153, 20 + 3, 324, 110);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setText(QStringLiteral("Control + Shift + Drag extracts the file's content and submits that to the target "
                                 "document.\nDrag without modifier key submits the file."));
    // The palette is changed as a copy and set again, so the label's other colours stay.
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x2E, 0xFF));
    text->setPalette(palette);
}
