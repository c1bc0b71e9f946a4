/*
 * Gives the menu bar's items their icons in one pass. The table's item names are first resolved to
 * the captions those items show at that moment; the menus are then walked recursively and each
 * item's text is looked up among these captions. The id found becomes a QIcon that is made once,
 * shared by the items with that id and decoded at its first drawing. Matching goes by text, so an
 * unlisted item showing a listed item's caption gets that icon too.
 */
#include "app/MenuIcons.h"

#include "app/MenuItemIndex.h"
#include "foundation/Exc.h"
#include "desktop/ApplicationMenuBar.h"
#include "resources/ProjectPictures.h"

#include <QAction>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <optional>

namespace MenuIcons {

namespace {

constexpr int kBlankIcon = 375;
constexpr int kLeaveAlone = 0;

struct IconRow {
    const char* item;
    int icon;
};

// In the order the captions are tested: the first equal caption wins.
constexpr IconRow kIcons[] = {
    {"filesavetext", 357},      {"fileprintersetup", 423},   {"fileprinttext", 384},
    {"EFfileopen", 354},        {"EFshoworiginal", 376},     {"EFaddtofavorites", 377},
    {"makepreview", 360},       {"makeThumb", 386},          {"efdeleteresource", 356},
    {"EFmovetotrash", 356},     {"EFQuickdelete", 389},      {"EFputawayvolume", 362},
    {"FileQuit", 404},          {"XXgetSelection", 452},     {"winpresenter", 422},
    {"winpresenterhide", 422},  {"Fileshowmain", 415},       {"showInfo", 411},
    {"showPreview", 412},       {"showcomment", 416},        {"showhistory", 414},
    {"showpath", 413},          {"Fileprefs", 410},          {"showall", 417},
    {"MZeroPos", 418},          {"ShowInfoFieldProp", 416},  {"winswitchEmbedding", 450},
    {"editundo", 441},          {"Editredo", 449},           {"editcut", 406},
    {"editcopy", 429},          {"editpaste", 430},          {"EFcopy", 400},
    {"EFpastemove", 402},       {"EFpastecopy", 401},        {"editselectall", 398},
    {"vyhelp", 405},            {"Mqweb", kLeaveAlone},      {"MQcheckversion", kLeaveAlone},
};

// Decodes its picture only when a menu first draws it: a start opens no menu, and the
// enabling passes at start would otherwise decode every icon of the bar.
class LazyIconEngine : public QIconEngine {
public:
    // The shared slot exists from the start, still empty, so a copy made before the first drawing
    // also sees the picture once any copy has decoded it.
    explicit LazyIconEngine(PictureRef (*picture)())
        : m_picture(picture)
        , m_icon(std::make_shared<std::optional<QIcon>>())
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Answered without decoding, so asking whether the icon is null costs nothing; an engine whose
    // picture proves missing also says false.
    bool isNull() override { return false; }
    // Copies share the one decoded icon.
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    const QIcon& icon()
    {
        // An empty optional means not tried yet, while a null QIcon inside it means tried without
        // a picture, so a missing picture is not asked for again at each drawing.
        if (!*m_icon) {
            const PictureRef picture = m_picture();
            *m_icon = picture ? QIcon(QPixmap::fromImage(picture->composed())) : QIcon();
        }
        return **m_icon;
    }

    PictureRef (*m_picture)();
    std::shared_ptr<std::optional<QIcon>> m_icon;
};

QIcon iconOf(int id)
{
    // Made once per run, so an unchanged icon is recognised and not set again; let go with the
    // application, before the pixmaps would outlive it.
    static QHash<int, QIcon> made;
    // A static initialiser runs on the first call only, so the connection is made once. It needs
    // the application object to exist by then.
    static const bool releasing = [] {
        QObject::connect(qApp, &QObject::destroyed, [] { made.clear(); });
        return true;
    }();
    Q_UNUSED(releasing)
    if (const auto found = made.constFind(id); found != made.constEnd())
        return *found;
    QIcon icon;
    for (const ProjectPictures::MenuIcon& row : ProjectPictures::menuIcons()) {
        if (row.id != id)
            continue;
        icon = QIcon(new LazyIconEngine(row.picture));
        break;
    }
    // An id without a picture row is kept too, as a null icon, so the rows are not searched again
    // for it.
    made.insert(id, icon);
    return icon;
}

struct Caption {
    QString text;
    int icon;
};

// The table's captions as the items show them now.
QList<Caption> currentCaptions(QMenuBar* bar)
{
    // Built anew on each call because captions change while the program runs. A listed name the
    // bar lacks adds no caption.
    const MenuItemIndex items(bar);
    QList<Caption> captions;
    for (const IconRow& row : kIcons) {
        if (const QAction* named = items.item(QLatin1String(row.item)))
            captions.append({named->text(), row.icon});
    }
    return captions;
}

int iconIn(const QList<Caption>& captions, const QString& text)
{
    // Order decides between equal captions: if editcopy and EFcopy showed the same text, both
    // items would get 429, since editcopy stands earlier in the table.
    for (const Caption& caption : captions) {
        if (caption.text == text)
            return caption.icon;
    }
    return kBlankIcon;
}

void setIcons(QMenu* menu, const QList<Caption>& captions)
{
    for (QAction* item : menu->actions()) {
        // An item that opens a submenu has the submenu's items done first and then goes on to get
        // an icon itself.
        if (QMenu* sub = item->menu())
            setIcons(sub, captions);
        if (item->isSeparator())
            continue;
        const int id = iconIn(captions, item->text());
        // Must come before iconOf: the item keeps whatever icon it has, where a lookup of id 0
        // would replace it.
        if (id == kLeaveAlone)
            continue;
        // Copies of one made icon share a cache key, so a second pass finds the keys equal and
        // sets nothing.
        const QIcon icon = iconOf(id);
        // Setting an icon redraws the menu: only when it changes.
        if (item->icon().cacheKey() != icon.cacheKey())
            item->setIcon(icon);
    }
}

}

// Reads all captions again for each call. Without a menu bar the list is empty and the answer is
// 375.
int iconIdFor(const QString& text)
{
    return iconIn(currentCaptions(ApplicationMenuBar::get()), text);
}

void SetMenuIcons(int& counter)
{
    try {
        QMenuBar* bar = ApplicationMenuBar::get();
        if (!bar)
            return;
        // Read once for the whole walk; this holds because setting icons changes no item's text.
        const QList<Caption> captions = currentCaptions(bar);
        for (QAction* menuAction : bar->actions()) {
            if (QMenu* menu = menuAction->menu())
                setIcons(menu, captions);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.SetMenuIcons %1").arg(counter));
    }
}

}
