/*
 * Checks how the partial-load marker fetches the rest of an RTF document that was shown cut. The
 * fixture writes a 5,000-byte file; showCut loads its start into a field and sets the marker,
 * which is static state of Textmodul, as is the current field. MloadData then works on the field
 * loaded last: it reads the whole file, only beeps when nothing is left out, or raises an alert
 * when the file is gone.
 */
#include "inspector/TextViewLinks.h"

#include "desktop/AlertPresenter.h"
#include "items/FolderItem.h"
#include "multimedia/SystemBeep.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "text/RtfEditField.h"
#include "text/Textmodul.h"
#include "text/support/LetterRtfParser.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class TextViewLinksTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        TextViewLinks::Mdrawwarnpoint(0);
        bytes = QByteArray(5000, 'q');
        // Six bytes replace six, so the length stays 5,000 and the closing brace lands on the last
        // byte.
        bytes.replace(0, 6, "{\\rtf1");
        bytes[4999] = '}';
        ASSERT_TRUE(Fixtures::writeFile(workPath("long.rtf"), bytes));
        item = FolderItem::fromPath(workPath("long.rtf"));
        for (RtfEditField* field : {&first, &second})
            field->setParserFactory([] { return std::make_unique<LetterRtfParser>(); });
    }
    void TearDown() override
    {
        TextViewLinks::Mdrawwarnpoint(0);
        TempHomeTest::TearDown();
    }

    // Shows the document cut at 1,024 bytes past its opening "{\\rtf1" in field, as the item
    // display does.
    void showCut(RtfEditField& field)
    {
        // The spy is connected before the load starts, so an import that ends early is still
        // caught.
        QSignalSpy ended(&field, &RtfEditField::importEnded);
        const int result = field.loadRTF(item, nullptr, nullptr, 1024);
        ASSERT_EQ(result, 1);
        TextViewLinks::Mdrawwarnpoint(result);
        ASSERT_TRUE(ended.wait(20000));
    }

    QByteArray bytes;
    FolderItem item;
    QWidget mainWindow;
    QWidget previewWindow;
    // Declared after their parent windows, so they are destroyed first: a QWidget deletes the
    // children it still has, and these are not heap objects.
    RtfEditField first{&mainWindow};
    RtfEditField second{&previewWindow};
    CountingBeep beeps;
    RecordingAlertPresenter alerts;
};

TEST_F(TextViewLinksTest, TheMarkerLoadsTheWholeDocumentIntoTheViewThatAskedOnly)
{
    showCut(first);
    showCut(second);
    ASSERT_EQ(Textmodul::ECurrEditOrWastefield, &second);
    ASSERT_EQ(Textmodul::Ewarnneu, 1);

    QSignalSpy ended(&second, &RtfEditField::importEnded);
    TextViewLinks::MloadData();
    EXPECT_EQ(Textmodul::Ewarnneu, 0);
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_EQ(second.fieldText().toLatin1(), bytes);
    EXPECT_FALSE(second.isReadOnly());
    EXPECT_FALSE(second.notLoadedCompletely());
    // The 6 bytes of the opening plus the limit of 1,024 give 1,030.
    EXPECT_EQ(first.fieldText().toLatin1(), bytes.left(1030));
    EXPECT_TRUE(first.notLoadedCompletely());
    EXPECT_EQ(beeps.count, 0);

    // With nothing left out the marker only beeps.
    TextViewLinks::MloadData();
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(TextViewLinksTest, AGoneFileIsReportedAndTheMarkerStays)
{
    showCut(second);
    ASSERT_TRUE(QFile::remove(workPath("long.rtf")));
    TextViewLinks::MloadData();
    ASSERT_EQ(alerts.alerts.size(), 1);
    EXPECT_TRUE(alerts.alerts.first().message.contains("because it wasn't found."));
    EXPECT_EQ(Textmodul::Ewarnneu, 1);
    EXPECT_EQ(second.fieldText().toLatin1(), bytes.left(1030));
}

}
