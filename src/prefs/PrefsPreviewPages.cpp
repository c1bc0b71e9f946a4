// The pages of the lossless JPEG options, of how stored previews are made and of the automatic
// previews.
#include "prefs/PrefsBinder.h"
#include "prefs/PrefsFieldBindings.h"
#include "prefs/PrefsHeldElsewhere.h"
#include "prefs/PrefsNumberText.h"
#include "prefs/PrefsPage.h"

#include "commands/JPEGModul.h"
#include "controls/CPopupMenu.h"
#include "controls/CheckBoxClass.h"
#include "controls/GroupBoxClass.h"
#include "controls/StaticText11p.h"
#include "controls/TexteditClass.h"
#include "controls/radiobuttonclass.h"
#include "preview/PPictureClassGlobals.h"
#include "settings/Masse.h"

#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>

using namespace PrefsFieldBindings;

namespace {

// Adds a labelled popup whose setting goes wholly through the binding table: nothing is read or
// written here, the window does both by the row pushed last. The label sits two pixels lower than
// the popup so that their texts line up.
void addPopup(PrefsPageContext& context, const SettingDecl& setting, const char* label, const QString& caption,
              const QStringList& rows, int top)
{
    addLabel<StaticText11p>(context.page, QString::fromLatin1(label), caption, 175, top + 2, 120, 20);
    // The object name comes from the setting's declaration because the table ties a row to its
    // control by that name.
    addControl<CPopupMenu>(context.page, PrefsBinder::controlName(setting), 300, top, 180, 22)->addItems(rows);
    context.table->push_back(PrefsBinder::row(setting));
}

// The preview sizes in row order; 0, a size no row offers, shows as 1024.
const QList<int> kPreviewSizes{-1, 2048, 1536, 1024, 512, 256, 128};

// Gives the popup row for a stored size: -1 is row 0, 1536 row 2, and 0 row 3, the one for 1024.
// Another size missing from the list gives -1, indexOf's answer for not found.
int previewSizeRow(int size)
{
    return size == 0 ? 3 : int(kPreviewSizes.indexOf(size));
}

// This popup has no row in the binding table: it shows the setting here and writes it from its own
// handler. The captions must stay in the order of kPreviewSizes, because the row number alone
// decides the size stored; picking "512 px max." is row 4 and stores 512.
void addPreviewSize(PrefsPageContext& context)
{
    addLabel<StaticText11p>(context.page, QStringLiteral("PreviewsizeLabel"), QStringLiteral("Size"), 175, 38, 100, 20);
    auto popup = addControl<CPopupMenu>(context.page, QStringLiteral("Previewsize"), 280, 36, 200, 22);
    popup->clear();
    popup->addItems({QStringLiteral("Print Size"), QStringLiteral("2048 px max."), QStringLiteral("1536 px max."),
                     QStringLiteral("1024 px max."), QStringLiteral("512 px max."), QStringLiteral("256 px max."),
                     QStringLiteral("128 px max.")});
    // A stored 0 is shown as 1024 but stays 0 until the user picks a row.
    popup->silentListindex(previewSizeRow(Masse::EPreviewSize));
    // The handler runs long after the page is built, so it keeps the guard's address and not the
    // context, and reads the guard's state at each pick.
    bool* startblocker = context.startblocker;
    // activated comes from a choice by the user, not from an index set by code, so showing the
    // setting does not write it back.
    QObject::connect(popup, &QComboBox::activated, popup, [startblocker](int row) {
        if (!*startblocker && row >= 0 && row < kPreviewSizes.size())
            Masse::EPreviewSize = kPreviewSizes[row];
    });
}

// Joins the slider, which the binding table fills and stores, with a label that shows its value as
// a percentage.
void addQuality(PrefsPageContext& context)
{
    addLabel<StaticText11p>(context.page, QStringLiteral("jpegqualityLabel"), QStringLiteral("JPEG-Quality"), 175, 124, 100, 20);
    auto slider = addControl<QSlider>(context.page, PrefsBinder::controlName(Masse::Stored::Ejpegpreviewquality), 280, 122, 140, 22);
    slider->setOrientation(Qt::Horizontal);
    // The range has to stand before the window reads the setting in: a new QSlider ends at 99 and
    // would cut a stored 768 down to that.
    slider->setRange(0, 1024);
    slider->setSingleStep(1);
    slider->setPageStep(20);
    auto percent = addLabel<StaticText11p>(context.page, QStringLiteral("jpegquality"), QString(), 425, 124, 60, 20);
    // The percentage follows every value, the one set as the window opens too.
    auto show = [slider, percent] { percent->setText(PrefsNumberText::qualityPercent(slider->value(), QLocale())); };
    QObject::connect(slider, &QAbstractSlider::valueChanged, percent, show);
    // valueChanged is not sent when the value set equals the present one, so with a stored 0 the
    // label gets its "0.0 %" from this call.
    show();
    context.table->push_back(PrefsBinder::row(Masse::Stored::Ejpegpreviewquality));
}

// Shows and stores the size without the binding table. Each keystroke that reads as a number is
// stored at once, so typing 300 stores 3, 30 and then 300. Text that does not read, such as an
// emptied field, leaves the last number stored.
void addMinimalSize(PrefsPageContext& context)
{
    addLabel<StaticText11p>(context.page, QStringLiteral("EditField1Label"), QStringLiteral("Minimal size"), 175, 170, 100, 20);
    auto field = addControl<QLineEdit>(context.page, QStringLiteral("EditField1"), 280, 168, 80, 22);
    addLabel<StaticText11p>(context.page, QStringLiteral("EditField1Unit"), QStringLiteral("px"), 365, 170, 30, 20);
    addLabel<StaticText11p>(context.page, QStringLiteral("StaticText14"),
             QStringLiteral("Pictures with a smaller width and height will be displayed directly. No preview will be "
                            "stored in the file."),
             175, 198, 305, 48);
    field->setText(QString::number(PPictureClassGlobals::EmaxOriginalsize));
    bool* startblocker = context.startblocker;
    // textEdited is sent for typing but not for setText, so filling the field above stores
    // nothing.
    QObject::connect(field, &QLineEdit::textEdited, field, [startblocker](const QString& text) {
        if (*startblocker)
            return;
        if (const std::optional<int> size = PrefsNumberText::wholeNumber(text))
            PPictureClassGlobals::EmaxOriginalsize = *size;
    });
}

// The movie frame: "From poster frame" stands for -1, "From" for the seconds in the field. The
// field is read once more when the window closes, so choosing "From" again after the poster
// frame takes the field's time back.
class MovieFrame : public QObject {
public:
    // Shows the setting before any signal is connected, so this first filling cannot write it.
    // With -1 stored, the poster button is checked and the field is disabled, showing -1 with one
    // decimal. The field is the QObject parent and so deletes this object with itself.
    MovieFrame(QAbstractButton* poster, QAbstractButton* from, TexteditClass* field, bool* startblocker)
        : QObject(field), m_from(from), m_field(field), m_startblocker(startblocker)
    {
        const bool posterFrame = Masse::Emoviepreviewframe == -1;
        poster->setChecked(posterFrame);
        from->setChecked(!posterFrame);
        field->SetText(PrefsNumberText::seconds(Masse::Emoviepreviewframe, QLocale()));
        field->setEnabled(Masse::Emoviepreviewframe >= 0);

        // Choosing "From" only opens the field; the setting changes with the next text change or
        // when the window closes.
        connect(from, &QAbstractButton::clicked, this, [this] {
            if (!*m_startblocker)
                m_field->setEnabled(true);
        });
        // The field keeps its text while disabled. With 2.5 in it, "From poster frame" stores -1,
        // "From" leaves that -1, and closing the window then stores 2.5.
        connect(poster, &QAbstractButton::clicked, this, [this] {
            if (*m_startblocker)
                return;
            m_field->setEnabled(false);
            Masse::Emoviepreviewframe = -1;
        });
        connect(field, &TexteditClass::Textchange, this, [this] {
            if (!*m_startblocker)
                store();
        });
        // The window is known once the page shows; its close is watched from then on.
        field->installEventFilter(this);
    }

    // Watches two objects in turn: the field, to learn its window when it is shown, and that
    // window, to catch its close. The comparison with m_window keeps a second show in the same
    // window from installing the filter again, and a field moved to another window lets go of the
    // old one.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field && event->type() == QEvent::Show && m_window != m_field->window()) {
            if (m_window)
                m_window->removeEventFilter(this);
            m_window = m_field->window();
            // Closing stores the field's time just when "From" is checked; otherwise the -1 of the
            // poster frame stands.
            m_window->installEventFilter(this);
        } else if (watched == m_window && event->type() == QEvent::Close && m_from->isChecked()) {
            store();
        }
        // False passes the event on, so the field and the window still handle it themselves.
        return false;
    }

private:
    // Text that is no valid time, such as an empty field or -0.5, leaves the setting as it was.
    void store()
    {
        if (const std::optional<double> seconds = PrefsNumberText::secondsFromText(m_field->Text(), QLocale()))
            Masse::Emoviepreviewframe = *seconds;
    }

    QAbstractButton* m_from;
    TexteditClass* m_field;
    // Null until the field is first shown.
    QWidget* m_window = nullptr;
    // The window's open guard, shared and not owned; it is read at each signal.
    bool* m_startblocker;
};

// Places the two buttons and the field and leaves the setting to MovieFrame, so no row goes into
// the binding table.
void addMovieFrame(PrefsPageContext& context)
{
    auto poster = addControl<radiobuttonclass>(context.page, QStringLiteral("movieposter"), 175, 26, 200, 20);
    poster->setText(QStringLiteral("From poster frame"));
    auto from = addControl<radiobuttonclass>(context.page, QStringLiteral("movieframe"), 175, 48, 60, 20);
    from->setText(QStringLiteral("From"));
    auto field = addTextField(context.page, QStringLiteral("movieframefield"), 238, 47, 60, 22);
    addLabel<StaticText11p>(context.page, QStringLiteral("StaticText10"), QStringLiteral("second"), 304, 50, 80, 20);
    // Not kept in a variable, because the field owns it as its parent.
    new MovieFrame(poster, from, field, context.startblocker);
}

} // namespace

namespace PrefsPages {

// The popup rows are given in the order of their numbers, so a new choice in the middle would
// shift the meaning of those after it.
void page4(PrefsPageContext& context)
{
    addGroup(context.page, QStringLiteral("GroupBox21"), QStringLiteral("Lossless transformation"), 160, 12, 336, 166);
    addCheckBox(context, PrefsHeldElsewhere::EJPEGOptimizeCoding, QStringLiteral("Optimize coding"), 36);
    addCheckBox(context, PrefsHeldElsewhere::EJPEGTrim, QStringLiteral("Trim"), 60);
    addCheckBox(context, PrefsHeldElsewhere::EJPEGProgressive, QStringLiteral("Progressive"), 84);
    addPopup(context, PrefsHeldElsewhere::EJPEGCopyOption, "jpegcopyoptionLabel", QStringLiteral("Keep JPEG marker"),
             {QStringLiteral("None"), QStringLiteral("Comment only"), QStringLiteral("All")}, 112);
    addPopup(context, PrefsHeldElsewhere::EJPEGmakePreview, "PopupMenu1Label", QStringLiteral("Create Preview"),
             {QStringLiteral("None"), QStringLiteral("Thumbnail / Icon"), QStringLiteral("Big preview")}, 142);
}

// Two kinds of control meet here: the preview size and the minimal size write their settings from
// their own handlers, while the quality and the medium size go through the binding table.
void page7(PrefsPageContext& context)
{
    addGroup(context.page, QStringLiteral("GroupBox16"), QStringLiteral("Store previews"), 160, 12, 336, 244);
    addPreviewSize(context);
    addCheckBox(context, Masse::Stored::EpreviewOverwrite, QStringLiteral("Overwrite automatically"), 66);
    // The box has no caption of its own, just a label placed beside it, so its control and its row
    // are added by hand.
    addControl<CheckBoxClass>(context.page, PrefsBinder::controlName(Masse::Stored::Estore384preview), 175, 92, 20, 20);
    context.table->push_back(PrefsBinder::row(Masse::Stored::Estore384preview));
    addLabel<StaticText11p>(context.page, QStringLiteral("StaticText13"), QStringLiteral("Store additional medium size (faster display)"), 197, 94,
             290, 20);
    addQuality(context);
    auto separator = addControl<QFrame>(context.page, QStringLiteral("Separator1"), 175, 154, 305, 2);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    addMinimalSize(context);
}

// Two boxes here are both captioned "Create icons", one for movies and one for PDFs; the
// declaration passed with each tells them apart, not the caption.
void page11(PrefsPageContext& context)
{
    QWidget* page = context.page;
    addGroup(page, QStringLiteral("GroupBox11"), QStringLiteral("Movie"), 160, 6, 336, 86);
    addMovieFrame(context);
    addCheckBox(context, Masse::Stored::Emoviemakeicon, QStringLiteral("Create icons"), 70);
    addGroup(page, QStringLiteral("GroupBox12"), QStringLiteral("PDF"), 160, 98, 336, 60);
    addCheckBox(context, Masse::Stored::EshowPDFimmediately, QStringLiteral("Open PDFs immediately"), 114);
    addCheckBox(context, Masse::Stored::Epdfmakeicon, QStringLiteral("Create icons"), 134);
    // Closer than the layout's rows, so the box ends above the window's OK button.
    addGroup(page, QStringLiteral("GroupBox9"), QStringLiteral("Auto-preview"), 160, 164, 336, 140);
    addLabel<StaticText11p>(page, QStringLiteral("StaticText19"),
             QStringLiteral("A preview is stored in the file for later use when you press \"Show Controller\" or "
                            "\"Show Preview\" in the preview area, or show pictures with \"Autoplay\" or "
                            "\"Autopreview\" on, for these kinds of file:"),
             175, 182, 305, 58);
    addCheckBox(context, Masse::Stored::EmakePreview, QStringLiteral("Images"), 240);
    addCheckBox(context, Masse::Stored::EMakemoviepreviews, QStringLiteral("Movies"), 260);
    addCheckBox(context, Masse::Stored::EMakepdfpreviews, QStringLiteral("PDF"), 280);
}

}
