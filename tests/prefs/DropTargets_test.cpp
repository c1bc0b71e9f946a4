// Every window part that takes dropped files, given a file whose name is no UTF-8, as an old
// archive or a camera card leaves it: each must take that very file.

#include "commands/support/FileCommandFixture.h"
#include "filesystem/ItemIcons.h"
#include "foundation/vantryFolders.h"
#include "icons/Ficon.h"
#include "icons/TembryIconDropper.h"
#include "icons/TembryIconPickerCanvas.h"
#include "infolist/InfoEF.h"
#include "infolist/MenuDialog.h"
#include "inspector/ListDrops.h"
#include "multimedia/FakeSoundOutput.h"
#include "desktop/FileIcons.h"
#include "prefs/RawTypesTable.h"
#include "prefs/support/PrefsPageRig.h"
#include "settings/Masse.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

IconFamily blueFamily()
{
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(qRgb(30, 90, 200));
    return IconFamily::fromImage(image);
}

class DropTargetsTest : public FileCommandTest {
protected:
    void SetUp() override
    {
        FileCommandTest::SetUp();
        Masse::Edragbug = false;
        // "café.txt" in Latin-1, with an icon of its own.
        m_path = QFile::encodeName(workPath(QStringLiteral("x"))).chopped(1) + "caf\xe9.txt";
        const int fd = ::open(m_path.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "text\n", 5), 5);
        ::close(fd);
        m_dropped = FolderItem::fromNativePath(m_path);
        ASSERT_TRUE(m_dropped.Exists());
        const IconFamily family = blueFamily();
        ASSERT_EQ(FolderitemExt2::ICAddCustomIconToFile(m_dropped, &family), 0);
        // A file manager's link list: the path's bytes escaped, as every file manager writes it.
        m_data.setData(QStringLiteral("text/uri-list"), "file://" + m_path.toPercentEncoding("/") + "\r\n");
    }
    void TearDown() override
    {
        Masse::Edragbug = false;
        FileCommandTest::TearDown();
    }

    // Dragged over the target and dropped, as the window system delivers it: to a target shown,
    // as a control takes drops only once it opened.
    void drop(QWidget* target)
    {
        target->window()->show();
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    }

    // How many icons the drop on the target added to the stored ones.
    QString iconsStoredByDrop(QWidget* target)
    {
        const auto stored = [] {
            return QDir(QFile::decodeName(vantryFolders().customiconsfolder().nativePath()))
                .entryList(QDir::Files | QDir::NoDotAndDotDot)
                .size();
        };
        const qsizetype before = stored();
        drop(target);
        return QString::number(stored() - before);
    }

    QByteArray m_path;
    FolderItem m_dropped;
    QMimeData m_data;
    FakeSoundOutput m_sound;
};

TEST_F(DropTargetsTest, EveryTargetTakesTheFileWhoseNameIsNoUtf8)
{
    const FolderItem shown = file(QStringLiteral("shown.txt"));
    const struct {
        const char* name;
        // Drops the file on the target as it stands in its window; answers what it then holds.
        std::function<QString()> dropAndSee;
        QString expected;
    } cases[] = {
        {"the main window's drop: the file becomes the item set",
         [&] {
             QWidget window;
             ListDrops drops(nullptr);
             drops.acceptDrops(&window);
             QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &m_data, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&window, &enter);
             EXPECT_TRUE(enter.isAccepted());
             drops.DropObject(&m_data, Qt::NoModifier);
             const QList<FolderItem> set = ItemSet::shared().items();
             return set.size() == 1 && set.first() == m_dropped ? QStringLiteral("the file") : QStringLiteral("other");
         },
         QStringLiteral("the file")},
        {"the icon well: the shown item takes the file's icon",
         [&] {
             useItems({shown}, false);
             m_set->showItem(shown, QString(), 0);
             m_keys.setModifiers(Qt::ControlModifier);   // no question
             Ficon well;
             drop(&well);
             m_keys.setModifiers(Qt::NoModifier);
             IconFamily family;
             return FileIcons::customIcon(shown, family) == 0 && family.element("it32") == blueFamily().element("it32")
                        ? QStringLiteral("icon taken")
                        : QStringLiteral("no icon");
         },
         QStringLiteral("icon taken")},
        {"the icon palette's button: the file's icon is stored",
         [&] {
             TembryIconDropper button;
             return iconsStoredByDrop(&button);
         },
         QStringLiteral("1")},
        {"the icon palette: the file's icon is stored",
         [&] {
             TembryIconPickerCanvas palette;
             return iconsStoredByDrop(&palette);
         },
         QStringLiteral("1")},
        {"the info list's field of extensions: the file's extension",
         [&] {
             InfoEF field;
             field.setRowIdentifier(8001);
             drop(field.textEdit()->viewport());
             return field.Text();
         },
         QStringLiteral(".txt")},
        {"the pick-list editor of extensions: an entry for the file's extension",
         [&] {
             MenuDialog editor;
             editor.prepare(QString(), 0, 0, true, 8001, QStringLiteral("L"));
             drop(&editor);
             return editor.getText().section(QLatin1Char('-'), 0, 0);
         },
         QStringLiteral("'.txt'")},
        {"the raw-text types table: a row for the file's extension",
         [&] {
             WatchingServices services;
             RawTypesTable table(&services, nullptr);
             drop(table.viewport());
             return table.list();
         },
         QStringLiteral("$.txt-No App found$\r")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::Edragbug = false;   // the drag timer of the drop before has run out
        EXPECT_EQ(c.dropAndSee(), c.expected);
    }
}

}
