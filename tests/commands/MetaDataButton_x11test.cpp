#include "commands/CButton.h"

#include "commands/CommandControls.h"
#include "commands/support/FileCommandFixture.h"
#include "commands/support/ScopedValue.h"
#include "foundation/Types.h"
#include "inspector/CommandButtonRow.h"
#include "metadata/MetaDataTemplates.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "desktop/MenuChooser.h"
#include "settings/Masse.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QAction* actionNamed(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (MenuChooser::shownText(*action) == text)
            return action;
    }
    return nullptr;
}

}

// On the X server: the "Meta Data" button opens the metadata menu as a real pop-up, the user
// goes into "Set IPTC from Template" and clicks a stored template, and the template is in each
// of the three selected JPEG files, as exiftool reads them.
class MetaDataButtonX11Test : public FileCommandTest {
protected:
    IptcSettings m_iptc;
    ScopedValue<QString> m_imageTypes{Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage)};
    CommandButtonRow m_row;
    CommandControls m_controls;

    void SetUp() override
    {
        FileCommandTest::SetUp();
        CommandButtonRow::install(&m_row);
    }
    void TearDown() override
    {
        CommandButtonRow::install(nullptr);
        FileCommandTest::TearDown();
    }
};

TEST_F(MetaDataButtonX11Test, TheButtonsMenuAppliesAStoredTemplateToEverySelectedJpeg)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "exiftool is not installed";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QList<FolderItem> items;
    for (const char* name : {"one.jpg", "two.jpg", "three.jpg"}) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(qRgb(40, 120, 200));
        ASSERT_TRUE(picture.save(workPath(QString::fromLatin1(name)), "JPEG"));
        items << FolderItem::fromPath(workPath(QString::fromLatin1(name)));
    }
    useItems(items, true);
    const QByteArray record = IptcValues::record({{105, "Harbour at dawn"}, {25, "sea"}, {25, "sky"}});
    ASSERT_EQ(MetaData::XwriteIPTCStore(QStringLiteral("Harbour"), record, {}, {}), 0);

    // The button takes its command from the row's slot when it opens, as in the main window.
    CommandButtonRow::Slots row;
    row.fill(CommandButtonRow::kEmpty);
    row[0] = 28;
    m_row.setESymbolArray(row);
    QWidget window;
    window.setGeometry(100, 80, 200, 60);
    auto* button = new CButton(0, &window);
    button->setGeometry(10, 10, 30, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(button->id(), 28);
    ASSERT_TRUE(button->EEnabled());

    bool chosen = false;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* top = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!top || !top->isVisible())
            return;
        if (QAction* apply = actionNamed(*top, QStringLiteral("Set IPTC from Template"))) {
            if (!apply->menu()) {
                top->close();   // no template list to reach: the checks below fail, nothing hangs
                return;
            }
            if (!apply->menu()->isVisible()) {
                top->setActiveAction(apply);
                QTest::keyClick(top, Qt::Key_Right);
            }
            return;
        }
        // The submenu is the active pop-up now.
        if (QAction* harbour = actionNamed(*top, QStringLiteral("Harbour")); harbour && !chosen) {
            chosen = true;
            driver.stop();
            QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(harbour).center());
        }
    });
    driver.start();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(15, 15));
    driver.stop();

    ASSERT_TRUE(chosen);
    for (const FolderItem& item : items) {
        SCOPED_TRACE(item.Name().toStdString());
        const QJsonObject read = IptcWitness::exiftoolRead(item.path());
        EXPECT_EQ(read["Headline"].toString(), "Harbour at dawn");
        EXPECT_EQ(read["Keywords"].toArray(), (QJsonArray{"sea", "sky"}));
    }
}
