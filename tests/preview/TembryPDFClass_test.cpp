/*
 * Checks that a PDF reader measures a document on opening, draws single pages to fit a box, and
 * stays closed on input it cannot read. The tests write small PDFs into the temporary home, call
 * openpdf, and then compare the measurements in idc or the pictures from getpagecg. Page count and
 * size are compared with what pdfinfo prints, so that test is skipped where the tool is missing.
 */
#include "preview/TembryPDFClass.h"

#include "preview/support/PdfFixture.h"
#include "support/Fixtures.h"
#include "support/NativeNames.h"
#include "support/TempHome.h"

#include <QRegularExpression>

using TembryPDFClassTest = TempHomeTest;

namespace {

// Page 1 is a letter page; pages 2 to 10 are narrower, each its own width.
QList<QSizeF> tenPages()
{
    // The width tells the pages apart: page 3 is 100 + 10 * 3 = 130 wide and page 10 is 200, so a
    // test can see from the size which page was drawn.
    QList<QSizeF> pages{QSizeF(612, 792)};
    for (int page = 2; page <= 10; ++page)
        pages << QSizeF(100 + 10 * page, 200);
    return pages;
}

}

TEST_F(TembryPDFClassTest, OpeningMeasuresTheFirstPageAsAnOutsideReaderDoes)
{
    if (!Fixtures::hasTool(QStringLiteral("pdfinfo")))
        GTEST_SKIP() << "pdfinfo is not installed";
    const QString path = workPath(QStringLiteral("ten.pdf"));
    ASSERT_TRUE(writePdf(path, tenPages()));
    const auto info = Fixtures::runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), path});
    ASSERT_EQ(info.exitCode, 0) << info.err.constData();
    const QString text = QString::fromUtf8(info.out);
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(text);
    // The four captures are left, bottom, right and top, so width is the third less the first and
    // height the fourth less the second.
    const auto box = QRegularExpression(QStringLiteral("MediaBox:\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)"))
                         .match(text);
    ASSERT_TRUE(pages.hasMatch() && box.hasMatch()) << text.toStdString();

    TembryPDFClass pdf;
    EXPECT_FALSE(pdf.isopen());
    ASSERT_EQ(pdf.openpdf(FolderItem::fromPath(path)), 0);
    EXPECT_TRUE(pdf.isopen());
    EXPECT_EQ(pdf.idc().frames, pages.captured(1).toInt());
    EXPECT_EQ(pdf.idc().width, static_cast<int>(box.captured(3).toDouble() - box.captured(1).toDouble()));
    EXPECT_EQ(pdf.idc().height, static_cast<int>(box.captured(4).toDouble() - box.captured(2).toDouble()));
    EXPECT_EQ(pdf.idc().codec, QStringLiteral("PDF"));
    EXPECT_EQ(pdf.idc().hres, 72);
    EXPECT_EQ(pdf.idc().vres, 72);
}

TEST_F(TembryPDFClassTest, APageIsFittedIntoTheBoxAndItsNumberKeptToTheDocument)
{
    const QString path = workPath(QStringLiteral("ten.pdf"));
    ASSERT_TRUE(writePdf(path, tenPages()));
    TembryPDFClass pdf;
    ASSERT_EQ(pdf.openpdf(FolderItem::fromPath(path)), 0);
    // The scale is the smaller of the two ratios, at most 1, and sizes are cut to whole numbers.
    // For the letter page in a 306 square, 306 / 792 rules and the width is 612 * 306 / 792 = 236.
    // Page numbers 0 and 12 are moved to the nearest page, but -1 gives no picture.
    const struct {
        const char* name;
        int w, h, page;
        QSize drawn;            // empty: no picture
    } cases[] = {
        {"letter into a square: the height rules", 306, 306, 1, QSize(236, 306)},
        {"never enlarged", 1000, 1000, 1, QSize(612, 792)},
        {"page 0 is the first", 1000, 1000, 0, QSize(612, 792)},
        {"page 12 of 10 is the last", 1000, 1000, 12, QSize(200, 200)},
        {"a page of its own size", 1000, 1000, 3, QSize(130, 200)},
        {"a narrow box: the width rules", 65, 1000, 3, QSize(65, 100)},
        {"no such page", 1000, 1000, -1, QSize()},
        {"a box without width", 0, 300, 1, QSize()},
        {"a box without height", 300, 0, 1, QSize()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureRef page = pdf.getpagecg(c.w, c.h, c.page);
        // A default QSize counts as empty, so the cases without a picture demand a null result and
        // the others a real one.
        ASSERT_EQ(page != nullptr, !c.drawn.isEmpty());
        if (!page)
            continue;
        EXPECT_EQ(page->size(), c.drawn);
        // The page itself is drawn, not an empty picture.
        EXPECT_EQ(QColor(page->pixel(page->width() / 2, page->height() / 2)), QColor(Qt::blue));
    }
}

TEST_F(TembryPDFClassTest, WhatIsNoDocumentStaysClosed)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("fake.pdf")), "%PDF-1.4 but nothing else"));
    // The result code alone does not tell whether a document is open: with useQT set, openpdf
    // returns 0 and the object still stays closed.
    const struct {
        const char* name;
        FolderItem item;
        bool useQT;
        int result;
    } cases[] = {
        {"no item", FolderItem(), false, -43},
        {"missing", FolderItem::fromPath(workPath(QStringLiteral("gone.pdf"))), false, -7548695},
        {"damaged", FolderItem::fromPath(workPath(QStringLiteral("fake.pdf"))), false, -7548695},
        {"a folder", FolderItem::fromPath(m_home->work()), false, -7548695},
        {"the other reader asked for", FolderItem::fromPath(workPath(QStringLiteral("fake.pdf"))), true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TembryPDFClass pdf;
        // Has to come before openpdf, whose result depends on it.
        pdf.setUseQT(c.useQT);
        EXPECT_EQ(pdf.openpdf(c.item), c.result);
        EXPECT_FALSE(pdf.isopen());
        EXPECT_EQ(pdf.getpagecg(100, 100, 1), nullptr);
        EXPECT_EQ(pdf.idc().frames, 0);
    }
}

TEST_F(TembryPDFClassTest, ADocumentNamedByBytesThatAreNoTextOpens)
{
    // The bytes ff and fe cannot occur in UTF-8, so a QString path could not carry this name
    // unchanged; the item is made from the native bytes instead.
    const QByteArray name = m_home->work().toUtf8() + "/page\xff\xfe.pdf";
    // Written under a plain name first, because writePdf takes a QString; its bytes are then
    // stored under the native name.
    ASSERT_TRUE(writePdf(workPath(QStringLiteral("plain.pdf")), {QSizeF(300, 200)}));
    NativeNames names;
    ASSERT_TRUE(names.file(name, Fixtures::readFile(workPath(QStringLiteral("plain.pdf")))));
    TembryPDFClass pdf;
    ASSERT_EQ(pdf.openpdf(FolderItem::fromNativePath(name)), 0);
    EXPECT_EQ(pdf.idc().width, 300);
    EXPECT_EQ(pdf.idc().height, 200);
}
