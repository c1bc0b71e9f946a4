/*
 * Shows on a button what opening the current item would lead to, and sends a press on it to the
 * matching menu. show and showArr clear the button, store the item in gf and its kind in type,
 * then let showApp, showDir or showAlias set the text and icon. MouseDown later picks the menu by
 * type, and the menus read gf, so the two fields must be set together; the three helpers do not
 * set them.
 */
#include "commands/TembryLSopener.h"

#include "filesystem/FolderitemExt.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/OpeningApplications.h"
#include "foundation/Exc.h"
#include "foundation/TextUtilitiesModul.h"
#include "desktop/FileIcons.h"
#include "desktop/SystemIcons.h"
#include "windows/WindowModul.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>

#include <exception>

namespace {

constexpr int kIconSize = 14;

QString buttonText(const QString& name)
{
    return QString::fromUtf8(TextUtilitiesModul::convertFDname(name));
}

// A plain file: there, and neither an alias nor a folder.
bool isPlainFile(const FolderItem& item)
{
    return FolderitemExt2::FSExists(item) && !item.Alias() && !item.Directory();
}

}

TembryLSopener::TembryLSopener(QWidget* parent)
    : TembryButton(parent)
{
}

TembryLSopener::~TembryLSopener() = default;

// Leaves type as it was: after a nil item it still holds the kind shown before. No menu follows
// from that, because the callers disable the button when they have no item to show.
void TembryLSopener::clearDisplay()
{
    setCaption(QString());
    setBalloonhelp(QString());
    setIcon(nullptr);
    gf = FolderItem();
}

void TembryLSopener::show(const FolderItem& item)
{
    try {
        // A button that is not on view keeps its old text, icon and gf, so it needs a new call
        // once it becomes visible.
        if (!isVisible() || !vis())
            return;
        clearDisplay();
        if (item.isNil()) {
            setEnabled(false);
        } else {
            gf = item;
            // An alias to a folder is an alias first.
            if (item.Alias()) {
                type = 3;
                showAlias(item);
            } else if (item.Directory()) {
                type = 2;
                showDir(item);
            } else {
                type = 1;
                showApp(item);
            }
        }
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.show"));
    }
}

void TembryLSopener::showArr(const QList<FolderItem>& items)
{
    try {
        if (!isVisible() || !vis())
            return;
        clearDisplay();
        // Only the first item can be the one shown, and only while every item is a plain file.
        FolderItem candidate;
        // For file, file, folder the candidate is set at index 0, kept at 1 and cleared at 2. For
        // folder, file it is never set, as only index 0 can set it. An empty list also ends with
        // no candidate and a disabled button.
        for (int i = 0; i < items.size(); ++i) {
            const bool plain = isPlainFile(items[i]);
            if (i == 0 && plain)
                candidate = items[i];
            else if (!plain)
                candidate = FolderItem();
        }
        if (!candidate.isNil()) {
            gf = candidate;
            type = 1;
            showApp(candidate);
        } else {
            setEnabled(false);
        }
        redraw();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.showArr"));
    }
}

void TembryLSopener::showApp(const FolderItem& item)
{
    try {
        // Enabled even when no application is found below, since the menu is then the way to
        // choose one.
        setEnabled(true);
        const FolderItem app = OpeningApplications::forItem(item);
        if (app.isNil()) {
            setIcon(nullptr);
            if (!SuppressCaption)
                setCaption(QStringLiteral("No application found"));
            return;
        }
        makeiconF(app);
        const QString name = buttonText(OpeningApplications::displayName(app));
        if (SuppressCaption)
            setBalloonhelp(QStringLiteral("Open with: ") + name);
        else
            setCaption(name);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.showApp"));
    }
}

void TembryLSopener::showDir(const FolderItem& folder)
{
    Q_UNUSED(folder)
    try {
        setEnabled(true);
        makeiconT(QStringLiteral("ofld"), QStringLiteral("MACS"));
        if (SuppressCaption)
            setBalloonhelp(QStringLiteral("Content"));
        else
            setCaption(QStringLiteral("Content"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.showDir"));
    }
}

void TembryLSopener::showAlias(const FolderItem& alias)
{
    try {
        if (alias.isNil())
            return;
        setEnabled(true);
        if (!alias.Alias())
            return;
        // The original with every link on the way followed; none when the chain ends nowhere.
        const QString target = QFileInfo(alias.path()).canonicalFilePath();
        const FolderItem original = target.isEmpty() ? FolderItem() : FolderItem::fromPath(target);
        QString path;
        if (!original.isNil()) {
            // The last colon goes before the others become slashes, or a folder would end in a
            // slash: "Disk:Docs:" becomes "Disk:Docs", then "Disk/Docs".
            path = buttonText(FolderitemExt::MabsoluteDisppath(original));
            if (path.endsWith(QLatin1Char(':')))
                path.chop(1);
            path.replace(QLatin1Char(':'), QLatin1Char('/'));
        }
        const QString text = QStringLiteral("Original: ") + path;
        if (SuppressCaption)
            setBalloonhelp(text);
        else
            setCaption(text);
        // With a nil original this does nothing: a broken link shows "Original: " with no path and
        // no icon.
        makeiconF(original);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.showAlias"));
    }
}

void TembryLSopener::makeiconF(const FolderItem& item)
{
    if (!item.isNil())
        makeiconSub(FileIcons::iconFor(item.path()));
}

void TembryLSopener::makeiconT(const QString& fileType, const QString& creator)
{
    QIcon found = SystemIcons::forTypeAndCreator(fileType, creator);
    // Without a theme's open folder, the style's.
    if (found.isNull() && fileType == QLatin1String("ofld"))
        found = QApplication::style()->standardIcon(QStyle::SP_DirOpenIcon);
    makeiconSub(found);
}

void TembryLSopener::makeiconSub(const QIcon& source)
{
    if (source.isNull())
        return;
    // QIcon may deliver a pixmap smaller than asked for, so it is drawn scaled into an image of
    // fixed size. The image starts with undefined pixels and has to be filled first.
    const QPixmap pixmap = source.pixmap(kIconSize, kIconSize);
    if (pixmap.isNull())
        return;
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QRect(0, 0, kIconSize, kIconSize), pixmap);
    painter.end();
    setIcon(std::make_shared<Picture>(image));
}

int TembryLSopener::getTop() const
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // With the button's top at y 100 and a height of 20, the menu opens at 121 when captions are
    // suppressed, and otherwise at 100, over the button.
    return SuppressCaption ? topLeft.y() + height() + 1 : topLeft.y();
}

void TembryLSopener::open()
{
    TembryButton::open();
    setHasdarkmd(true);
    setBoldString(true);
    WindowModul::CanvasAcceptFileDrop(this);
    if (opened)
        opened();
}

bool TembryLSopener::MouseDown(int X, int Y)
{
    // The base refuses a press on a disabled button, and so no menu opens.
    if (!TembryButton::MouseDown(X, Y))
        return false;
    if (mousedown)
        mousedown(X, Y);
    bool answer = false;
    // Each menu method runs its menu to the end before it returns. Type 0, before the first
    // display, opens none.
    switch (type) {
    case 1: answer = MDApp(X, Y); break;
    case 2: answer = MDDir(X, Y); break;
    case 3: answer = MDAlias(X, Y); break;
    default: break;
    }
    // The menu took the release: the button is drawn up again here.
    setState(1);
    refresh();
    return answer;
}
