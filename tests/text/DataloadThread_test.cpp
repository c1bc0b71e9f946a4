#include "text/DataloadThread.h"
#include "text/FakeBinaryStream.h"
#include "text/RtfEditField.h"

#include "platform/FolderItem.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QSemaphore>
#include <QSignalSpy>

#include <numeric>

#include <gtest/gtest.h>

namespace {

class FakeBinaryStreamTest : public TempHomeTest {};

TEST_F(FakeBinaryStreamTest, HoldsTheForkUpToTheLimit)
{
    ASSERT_TRUE(Fixtures::writeFile(workPath("five"), QByteArray(5000, 'x')));
    ASSERT_TRUE(Fixtures::writeFile(workPath("empty"), QByteArray()));
    struct Case {
        const char* name;
        QString path;
        qint64 limit;
        int result;
        qint64 held;
    };
    const QList<Case> cases{
        {"cut at 1,024", workPath("five"), 1024, 1, 1024},
        {"all", workPath("five"), -1, 0, 5000},
        {"a limit below -1 is all", workPath("five"), -9, 0, 5000},
        {"a limit past the end", workPath("five"), 10000, 0, 5000},
        {"empty fork", workPath("empty"), -1, 0, 0},
        {"missing", workPath("none"), -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBinaryStream stream;
        EXPECT_EQ(stream.CreateStream(FolderItem::fromPath(c.path), c.limit), c.result);
        EXPECT_EQ(stream.length, c.held);
        EXPECT_EQ(stream.eof(), c.held == 0);
    }

    ASSERT_TRUE(Fixtures::writeFile(workPath("ten"), "0123456789"));
    FakeBinaryStream stream;
    ASSERT_EQ(stream.CreateStream(FolderItem::fromPath(workPath("ten")), -1), 0);
    EXPECT_EQ(stream.read(4), "0123");
    EXPECT_EQ(stream.read(4), "4567");
    EXPECT_EQ(stream.read(4), "89");
    EXPECT_TRUE(stream.eof());
    EXPECT_EQ(stream.read(4), "");
}

// Hands the stream on four bytes a run; it can be held after its first run until let go.
class FourByteParser : public RtfParser {
public:
    void Parse(FakeBinaryStream& input, RtfRunSink& target, const std::function<bool()>& stopped) override
    {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bool first = true;
        while (!input.eof() && !stopped()) {
            target.run(QString::fromLatin1(input.read(4)), bold);
            if (first && hold) {
                first = false;
                firstRun->release();
                goOn->acquire();
            }
        }
        sawStop->store(stopped());
    }
    bool hold = false;
    std::shared_ptr<QSemaphore> firstRun = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> goOn = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<bool>> sawStop = std::make_shared<std::atomic<bool>>(false);
};

class DataloadThreadTest : public TempHomeTest {
protected:
    std::unique_ptr<FakeBinaryStream> stream(const QByteArray& bytes)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath("doc"), bytes));
        auto made = std::make_unique<FakeBinaryStream>();
        made->CreateStream(FolderItem::fromPath(workPath("doc")), -1);
        return made;
    }
};

TEST_F(DataloadThreadTest, RunsReachTheFieldInOrderWithTheirFormats)
{
    RtfEditField field;
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += QByteArray::number(i % 10).repeated(4);   // more runs than one batch holds
    QSignalSpy ended(&field, &RtfEditField::importEnded);
    field.startImport(stream(bytes), std::make_unique<FourByteParser>());
    ASSERT_TRUE(ended.wait(20000));
    EXPECT_TRUE(ended.first().first().toBool());
    EXPECT_EQ(field.fieldText().toLatin1(), bytes);
    QTextCursor cursor(field.document());
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(field.importing());
    EXPECT_FALSE(field.MundoPossible());
}

TEST_F(DataloadThreadTest, ANewDisplayStopsTheImportAndNothingOfItArrivesAfter)
{
    RtfEditField field;
    auto parser = std::make_unique<FourByteParser>();
    parser->hold = true;
    const auto firstRun = parser->firstRun;
    const auto goOn = parser->goOn;
    const auto sawStop = parser->sawStop;
    QSignalSpy ended(&field, &RtfEditField::importEnded);
    field.startImport(stream(QByteArray(4000, 'A')), std::move(parser));
    firstRun->acquire();
    // The new display empties the field while the import is between two runs.
    ASSERT_TRUE(Fixtures::writeFile(workPath("second"), "bbb\n"));
    field.LoadstyledText(FolderItem::fromPath(workPath("second")), nullptr, 0, -1, 2);
    goOn->release();
    QSignalSpy loaded(&field, &RtfEditField::loadFinished);
    ASSERT_TRUE(loaded.wait(20000));
    // A newer import waits for the stopped one to end.
    field.startImport(nullptr, nullptr);
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(sawStop->load());
    EXPECT_TRUE(ended.isEmpty() || !ended.last().first().toBool());
    EXPECT_FALSE(field.fieldText().contains('A'));
}

}

namespace {

// Hands the text over as parts of length runLength, the format changing every switchEvery
// characters.
class PieceParser : public RtfParser {
public:
    PieceParser(qsizetype runLength, qsizetype switchEvery) : m_runLength(runLength), m_switchEvery(switchEvery) {}
    void Parse(FakeBinaryStream& input, RtfRunSink& target, const std::function<bool()>& stopped) override
    {
        QTextCharFormat plain;
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        qsizetype done = 0;
        while (!input.eof() && !stopped()) {
            target.run(QString::fromLatin1(input.read(m_runLength)), (done / m_switchEvery) % 2 ? bold : plain);
            done += m_runLength;
        }
    }

private:
    qsizetype m_runLength;
    qsizetype m_switchEvery;
};

}

TEST_F(DataloadThreadTest, BatchesHoldAboutSixtyFourKilobytesWithNeighbouringRunsOfOneFormatJoined)
{
    QByteArray bytes(200000, 'x');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    struct Case {
        const char* name;
        qsizetype runLength;
        qsizetype switchEvery;
    };
    const QList<Case> cases{
        {"a byte a run, one format", 1, bytes.size()},
        {"a byte a run, a new format every 1,000", 1, 1000},
        {"long runs, a new format each", 5000, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject receiver;
        auto generation = std::make_shared<std::atomic<quint64>>(7);
        QList<QList<TextRun>> batches;
        bool ended = false;
        DataloadThread loader(stream(bytes), std::make_unique<PieceParser>(c.runLength, c.switchEvery), &receiver,
                              generation, 7, [&](const QList<TextRun>& batch) { batches << batch; },
                              [&](bool) { ended = true; });
        loader.start();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QString text;
        for (const QList<TextRun>& batch : batches) {
            qsizetype size = 0;
            for (qsizetype i = 0; i < batch.size(); ++i) {
                text += batch[i].text;
                size += batch[i].text.size();
                if (i > 0) {
                    EXPECT_NE(batch[i].format, batch[i - 1].format);
                }
            }
            // A batch goes as soon as the run that filled it is in.
            EXPECT_LT((size - batch.last().text.size()) * 2, DataloadThread::kBatchBytes);
        }
        EXPECT_EQ(text.toLatin1(), bytes);
        const qsizetype runs = std::accumulate(batches.begin(), batches.end(), qsizetype(0),
                                               [](qsizetype sum, const QList<TextRun>& b) { return sum + b.size(); });
        // Joined runs: one per stretch of a format and per batch at most.
        EXPECT_LE(runs, bytes.size() / std::max(c.switchEvery, c.runLength) + 1 + batches.size());
    }
}
