#include "preview/ScrollCanvasCopy.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtEndian>

#include <gtest/gtest.h>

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

TEST(ScrollCanvasCopyX11, AnotherClientReadsTheViewAndTheOriginalFromTheClipboard)
{
    QImage original(3000, 2000, QImage::Format_RGB32);
    original.fill(qRgb(10, 0, 255));
    const PictureRef picture = std::make_shared<Picture>(original);

    // The whole image at 50 %, then the full-size picture.
    ASSERT_TRUE(ScrollCanvasCopy::putOnClipboard(
        ScrollCanvasCopy::scaledCopy(original, ScrollCanvasCopy::zoomedSize(3000, 2000, 0.5, 1, 1))));
    EXPECT_EQ(clipboardPngSize(), QSize(1500, 1000));
    ASSERT_TRUE(ScrollCanvasCopy::putOnClipboard(ScrollCanvasCopy::fullCopy(picture)));
    EXPECT_EQ(clipboardPngSize(), QSize(3000, 2000));
    // A copy over the budget is not made and the clipboard keeps the last picture.
    EXPECT_FALSE(ScrollCanvasCopy::putOnClipboard(ScrollCanvasCopy::fullCopy(picture, 1000)));
    EXPECT_EQ(clipboardPngSize(), QSize(3000, 2000));
}
