/*
 * Shows a long text under a title in an editable field and waits for a button. Mshowmodal fills
 * captions, title and field through setbutts, then returns what runModal answers.
 */
#include "windows/dialog3.h"

#include "controls/Pushbutton12p.h"
#include "desktop/ControlFonts.h"
#include "settings/Masse.h"

#include <QLabel>
#include <QTextEdit>

dialog3::dialog3()
    : AlertWindow({418, 309, 280, 308, 203, 77, QRect(24, 8, 64, 64), "note", true},
                  &Masse::dialog3x, &Masse::dialog3y)
{
    tit = new QLabel(this);
    tit->setObjectName(QStringLiteral("tit"));
    tit->setGeometry(98, 8, 206, 20);
    ControlFonts::setTextSize(tit, 13);
    ControlFonts::setTextFont(tit, Masse::EsystemFont);
    c1 = new QTextEdit(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->setGeometry(98, 37, 305, 230);
    c1->setReadOnly(false);
    // Text pasted into the field drops its formatting.
    c1->setAcceptRichText(false);
    c1->setTabStopDistance(32);
    ControlFonts::setTextSize(c1, 11);
    ControlFonts::setTextFont(c1, Masse::EsystemFont);
    // palette() gives a copy here, so the white base takes effect only through setPalette.
    QPalette palette = c1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    c1->setPalette(palette);
}

dialog3::~dialog3() = default;

void dialog3::setbutts(const QString& caption1, const QString& caption2, const QString& caption3,
                       const QString& text, const QString& title)
{
    setCaptions(caption1, caption2, caption3);
    tit->setText(title);
    // Set as plain text, so a script's output that contains tags appears letter for letter.
    c1->setPlainText(text);
    takeFocus();
}

int dialog3::Mshowmodal(const QString& caption1, const QString& caption2, const QString& caption3,
                        const QString& text, const QString& title)
{
    setbutts(caption1, caption2, caption3, text, title);
    return runModal();
}
