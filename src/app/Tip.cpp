#include "app/Tip.h"

#include "app/App.h"
#include "app/Vers.h"
#include "controls/HelpButton.h"
#include "controls/TembryButton.h"
#include "filesystem/FolderitemExt.h"
#include "foundation/Exc.h"
#include "desktop/ApplicationMenuBar.h"
#include "items/BinaryStream.h"
#include "multimedia/Canvas.h"
#include "items/FolderItem.h"
#include "multimedia/Graphics.h"
#include "multimedia/SystemBeep.h"
#include "prefs/PrefsAutosave.h"
#include "settings/Masse.h"

#include <QBuffer>
#include <QCheckBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<Tip> theTips;

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The picture area hands its painting to the window.
class TipCanvas : public Canvas {
public:
    TipCanvas(Tip* owner) : Canvas(owner), m_owner(owner) {}

protected:
    void paint(Graphics& g) override { m_owner->ca_Paint(g); }

private:
    Tip* m_owner;
};

}

Tip::Tip()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(393, 265);
    setMinimumSize(100, 100);
    setMaximumSize(510, 383);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xFF, 0x8C, 0x00));
    setPalette(background);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    ca = new TipCanvas(this);
    ca->setGeometry(0, 0, 393, 235);

    CheckBox1 = new QCheckBox(QStringLiteral("Do not show this window again."), this);
    CheckBox1->setGeometry(8, 239, 248, 20);
    QFont small = CheckBox1->font();
    small.setPixelSize(11);
    CheckBox1->setFont(small);

    bprev = new TembryButton(this);
    bprev->setGeometry(325, 239, 24, 22);
    bprev->events.open = [this] { bprev_open(); };
    bprev->events.action = [this] { bprev_action(); };
    bnext = new TembryButton(this);
    bnext->setGeometry(359, 239, 24, 22);
    bnext->events.open = [this] { bnext_open(); };
    bnext->events.action = [this] { bnext_action(); };

    help = new HelpButton(this);   // no topic: the help's start page
    help->setGeometry(261, 237, 24, 24);

    CheckBox1_Open();
    connect(CheckBox1, &QCheckBox::clicked, this, &Tip::CheckBox1_Action);
    Canvas::openAll(this);
    loadPictures();
    enableArrows();

    // Until the main window exists, the tips window is the program's one window after the
    // licence: without the bar the user would have no menu and no Quit.
    if (ApplicationMenuBar::isFree()) {
        ApplicationMenuBar::carryIn(this);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - rect().center());
    }
}

Tip::~Tip()
{
    if (m_firstDecode.joinable())
        m_firstDecode.join();
    ApplicationMenuBar::release(this);
}

Tip* Tip::get()
{
    if (!theTips)
        theTips = new Tip();
    return theTips;
}

void Tip::loadPictures()
{
    try {
        const int region = Vers(1).RegionCode;
        const FolderItem application = FolderitemExt::MGetTrueFolderitem(QString());
        const FolderItem images = application.Child(QStringLiteral("Libs")).Child(QStringLiteral("Images"));
        if (!images.Exists())
            return;
        const FolderItem regionFolder = images.Child(QStringLiteral("L") + twoDigits(region));
        const int n = regionFolder.Exists() ? regionFolder.Count() : 0;
        for (int i = 1; i <= n; ++i) {
            const FolderItem file = regionFolder.Child(
                QStringLiteral("Tips_") + twoDigits(region) + QLatin1Char('_') + twoDigits(i));
            if (!file.Exists())
                continue;
            // Read now, as the window opens; decoded only when the page is shown, since most
            // starts show the first page alone.
            QByteArray bytes;
            if (const auto data = BinaryStream::open(file.nativePath(), BinaryStream::Mode::Read))
                bytes = data->Read(data->Length());
            bp.push_back(PictureRef());
            m_unread.push_back(bytes);
        }
        decodeFirstPage();
    } catch (...) {
        Exc::MR(std::current_exception(), "Tip.Open");
    }
}

namespace {

QImage decoded(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    // The pages are PNG pictures, which Qt reads itself once told so; a reader left to find
    // the format first loads every image-format plugin to ask it, at start.
    const bool png = bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1a\n", 8));
    QImageReader reader(&buffer, png ? QByteArray("png") : QByteArray());
    reader.setAutoDetectImageFormat(!png);
    return reader.read();
}

}

void Tip::decodeFirstPage()
{
    if (m_unread.empty() || m_unread.front().isEmpty())
        return;
    // The thread gets its own copy of the bytes; the page keeps them until it takes the picture.
    m_firstDecode = std::thread([this, bytes = m_unread.front()] {
        try {
            // In the pixel format of a picture, so the window's thread has nothing left to convert.
            m_firstImage = decoded(bytes).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        } catch (...) {
            Exc::MR(std::current_exception(), "Tip.decodeFirstPage");
        }
    });
}

void Tip::takeFirstPage()
{
    m_firstDecode.join();
    if (!m_firstImage.isNull())
        bp.front() = std::make_shared<Picture>(m_firstImage);
    m_firstImage = QImage();
    m_unread.front() = QByteArray();
}

PictureRef Tip::page(int index)
{
    if (index < 0 || index >= static_cast<int>(bp.size()))
        return {};
    if (index == 0 && m_firstDecode.joinable())
        takeFirstPage();
    auto& unread = m_unread[static_cast<std::size_t>(index)];
    if (!unread.isEmpty()) {
        const QImage image = decoded(unread);
        if (!image.isNull())
            bp[static_cast<std::size_t>(index)] = std::make_shared<Picture>(image);
        unread = QByteArray();
    }
    return bp[static_cast<std::size_t>(index)];
}

void Tip::mnext()
{
    if (count < static_cast<int>(bp.size()) - 1)
        ++count;
    else
        SystemBeep::current().beep();
    enableArrows();
    ca->redraw();
}

void Tip::mprev()
{
    if (count <= 0)
        SystemBeep::current().beep();
    else
        --count;
    enableArrows();
    ca->redraw();
}

void Tip::enableArrows()
{
    bprev->setEnabled(count > 0);
    bnext->setEnabled(count < static_cast<int>(bp.size()) - 1);
}

void Tip::ca_Paint(Graphics& g)
{
    if (const PictureRef shown = page(count)) {
        g.drawPicture(*shown, 0, 0);
        return;
    }
    g.drawString(QStringLiteral("No Picture found"), 10, 50);
}

void Tip::CheckBox1_Open()
{
    CheckBox1->setChecked(Masse::EShowTips > 0);
}

void Tip::CheckBox1_Action()
{
    Masse::EShowTips = CheckBox1->isChecked() ? 1 : 0;
    // The tips stay away after a crash too.
    PrefsAutosave::shared().writeNow();
}

void Tip::bprev_open()
{
    bprev->setArrow(10);
}

void Tip::bprev_action()
{
    mprev();
}

void Tip::bnext_open()
{
    bnext->setArrow(11);
}

void Tip::bnext_action()
{
    mnext();
}
