#include "preview/ScrollCanvasCopy.h"

#include "desktop/MenuChooser.h"
#include "multimedia/SystemBeep.h"
#include "preview/PPictureClass.h"
#include "preview/TembryScrollCanvas2.h"
#include "support/TempHome.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

using ScrollCanvasCopyX11 = TempHomeTest;

namespace {

// What another X client reads from the clipboard as PNG: its size from the PNG header. Our
// process owns the selection, so the event loop turns while xclip asks for it.
QSize clipboardPngSize()
{
    QProcess xclip;
    QSignalSpy finished(&xclip, &QProcess::finished);
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                          QStringLiteral("image/png"), QStringLiteral("-o")});
    if (!xclip.waitForStarted(10000) || !finished.wait(20000) || xclip.exitCode() != 0)
        return {};
    const QByteArray png = xclip.readAllStandardOutput();
    if (png.size() < 24 || !png.startsWith("\x89PNG\r\n\x1a\n") || png.mid(12, 4) != "IHDR")
        return {};
    return {int(qFromBigEndian<quint32>(png.constData() + 16)), int(qFromBigEndian<quint32>(png.constData() + 20))};
}

}

TEST_F(ScrollCanvasCopyX11, AnotherClientReadsTheViewAndTheOriginalFromTheClipboard)
{
    const QString path = workPath(QStringLiteral("wide.png"));
    QImage original(3000, 2000, QImage::Format_RGB32);
    original.fill(qRgb(10, 0, 255));
    ASSERT_TRUE(original.save(path, "PNG"));
    const auto holder = std::make_shared<PPictureClass>();
    ASSERT_EQ(holder->PPgetpreview(FolderItem::fromPath(path), QStringLiteral("png"), 800, 600, 0, -99, 1), 0);
    ScriptedMenuChooser chooser;
    MenuChooser::Installed installed(chooser);
    CountingBeep beeps;
    TembryScrollCanvas2 view;
    view.resize(800, 600);
    view.show();
    view.Open();
    view.LoadImageFromPictureClass(holder, 0);
    view.LoadReload(true);
    ASSERT_TRUE(view.ZoomTo(50));

    // The whole image at 50 %, then the full-size picture, chosen from the contextual menu.
    const struct {
        QString entry;
        QSize read;
    } cases[] = {
        {QStringLiteral("Copy Current View"), {1500, 1000}},
        {QStringLiteral("Copy Original"), {3000, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        chooser.answerWithPath({c.entry});
        QTest::mouseClick(&view, Qt::RightButton, {}, QPoint(100, 100));
        EXPECT_EQ(clipboardPngSize(), c.read);
    }
    EXPECT_EQ(beeps.count, 0);

    // A copy over the budget is not made and the clipboard keeps the last picture.
    const PictureRef picture = std::make_shared<Picture>(original);
    EXPECT_FALSE(ScrollCanvasCopy::putOnClipboard(ScrollCanvasCopy::fullCopy(picture, 1000)));
    EXPECT_EQ(clipboardPngSize(), QSize(3000, 2000));
}
