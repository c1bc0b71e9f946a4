#include "text/DataloadThread.h"
#include "text/FakeBinaryStream.h"
#include "text/RtfEditField.h"
#include "text/TextForkLoad.h"

#include "items/BinaryStream.h"
#include "items/FolderItem.h"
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
    // A header of 3,000 bytes, told once at least that many are read.
    const FakeBinaryStream::HeaderLength header = [](QByteArrayView bytes) { return bytes.size() < 3000 ? -1 : 3000; };
    struct Case {
        const char* name;
        QString path;
        qint64 limit;
        int result;
        qint64 held;
        FakeBinaryStream::HeaderLength header = {};
    };
    const QList<Case> cases{
        {"cut at 1,024", workPath("five"), 1024, 1, 1024},
        {"all", workPath("five"), -1, 0, 5000},
        {"a limit below -1 is all", workPath("five"), -9, 0, 5000},
        {"a limit past the end", workPath("five"), 10000, 0, 5000},
        {"empty fork", workPath("empty"), -1, 0, 0},
        {"missing", workPath("none"), -1, 0, 0},
        {"the header not counted", workPath("five"), 1024, 1, 4024, header},
        {"the text past the header within the limit", workPath("five"), 2000, 0, 5000, header},
        {"a header to the end", workPath("five"), 1024, 0, 5000, [](QByteArrayView) { return qint64(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBinaryStream stream;
        EXPECT_EQ(stream.CreateStream(FolderItem::fromPath(c.path), c.limit, c.header), c.result);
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
        ended->release();
    }
    bool hold = false;
    std::shared_ptr<QSemaphore> firstRun = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> goOn = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<bool>> sawStop = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<QSemaphore> ended = std::make_shared<QSemaphore>();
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
    const auto parseEnded = parser->ended;
    QSignalSpy ended(&field, &RtfEditField::importEnded);
    field.startImport(stream(QByteArray(4000, 'A')), std::move(parser));
    firstRun->acquire();
    // The new display empties the field while the import is between two runs.
    ASSERT_TRUE(Fixtures::writeFile(workPath("second"), "bbb\n"));
    field.LoadstyledText(FolderItem::fromPath(workPath("second")), nullptr, 0, -1, 2);
    goOn->release();
    QSignalSpy loaded(&field, &RtfEditField::loadFinished);
    ASSERT_TRUE(loaded.wait(20000));
    ASSERT_TRUE(parseEnded->tryAcquire(1, 20000));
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

TEST_F(DataloadThreadTest, SlicesEndAtParagraphBreaksWithNeighbouringRunsOfOneFormatJoined)
{
    // Lines of 61 letters, and one paragraph far longer than a slice in the middle.
    QByteArray bytes(200000, 'x');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = i % 61 == 60 && (i < 75000 || i > 125000) ? '\n' : static_cast<char>('a' + i % 26);
    bytes.back() = 'z';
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
        QList<QList<TextRun>> slices;
        bool ended = false;
        DataloadThread loader(stream(bytes), std::make_unique<PieceParser>(c.runLength, c.switchEvery), &receiver,
                              generation, 7, [&](const QList<TextRun>& slice) { slices << slice; },
                              [&](bool) { ended = true; });
        loader.start();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QString text;
        for (qsizetype s = 0; s < slices.size(); ++s) {
            const QList<TextRun>& slice = slices[s];
            for (qsizetype i = 0; i < slice.size(); ++i) {
                text += slice[i].text;
                if (i > 0) {
                    EXPECT_NE(slice[i].format, slice[i - 1].format);
                }
            }
            // No paragraph is put in over two slices, so none is laid out twice; the last may end
            // without a break.
            if (s + 1 < slices.size()) {
                EXPECT_TRUE(slice.last().text.endsWith('\n')) << s;
            }
        }
        EXPECT_EQ(text.toLatin1(), bytes);
        // The first slice is short; later ones are as long as the time they took allows.
        qsizetype first = 0;
        for (const TextRun& run : slices.first())
            first += run.text.size();
        EXPECT_LE(first, DataloadThread::kFirstSliceChars);
    }
}

namespace {

// Hands over lines of text up to total characters, made as it goes (the stream is not read);
// says when it has handed over more than mark characters, and when it ends.
class LineParser : public RtfParser {
public:
    LineParser(qsizetype total, qsizetype mark) : m_total(total), m_mark(mark) {}
    void Parse(FakeBinaryStream&, RtfRunSink& target, const std::function<bool()>& stopped) override
    {
        const QString line = QString(63, QLatin1Char('x')) + QLatin1Char('\n');
        const QString run = line.repeated(64);
        qsizetype handed = 0;
        while (handed < m_total && !stopped()) {
            target.run(run, QTextCharFormat());
            handed += run.size();
            if (handed > m_mark && !std::exchange(m_told, true))
                passed->release();
        }
        sawStop->store(stopped());
        ended->release();
    }
    std::shared_ptr<QSemaphore> passed = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> ended = std::make_shared<QSemaphore>();
    std::shared_ptr<std::atomic<bool>> sawStop = std::make_shared<std::atomic<bool>>(false);

private:
    qsizetype m_total;
    qsizetype m_mark;
    bool m_told = false;
};

}

// A reader far quicker than the field never piles the document up in memory: it waits while a
// megabyte waits, and a stop (a newer display, the field's end) ends the wait.
TEST_F(DataloadThreadTest, TheThreadWaitsWhileAMegabyteWaitsForTheFieldAndAStopEndsTheWait)
{
    // Two megabytes of text (UTF-16) handed over: twice what may wait.
    const qsizetype mark = DataloadThread::kPendingBytes;
    const qsizetype total = mark + mark / 4;
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped while it waits" : "taken in by the field");
        auto parser = std::make_unique<LineParser>(total, mark);
        const auto passed = parser->passed;
        const auto parseEnded = parser->ended;
        const auto sawStop = parser->sawStop;
        auto field = std::make_unique<RtfEditField>();
        QSignalSpy ended(field.get(), &RtfEditField::importEnded);
        field->startImport(stream("{}"), std::move(parser));
        // No event is taken in meanwhile, so the field takes nothing.
        EXPECT_FALSE(passed->tryAcquire(1, 1000));
        if (stop) {
            field.reset();
            EXPECT_TRUE(parseEnded->tryAcquire(1, 20000));
            EXPECT_TRUE(sawStop->load());
            continue;
        }
        ASSERT_TRUE(ended.wait(60000));
        EXPECT_TRUE(ended.first().first().toBool());
        EXPECT_EQ(field->fieldText().size(), total);
    }
}

namespace {

// Hands over a few short lines, then one paragraph of paragraph characters in runs of 4,096,
// then a short line.
class LongParagraphParser : public RtfParser {
public:
    explicit LongParagraphParser(qsizetype paragraph) : m_paragraph(paragraph) {}
    void Parse(FakeBinaryStream&, RtfRunSink& target, const std::function<bool()>& stopped) override
    {
        for (int i = 0; i < 10; ++i)
            target.run(QStringLiteral("short\n"), QTextCharFormat());
        for (qsizetype done = 0; done < m_paragraph && !stopped(); done += 4096)
            target.run(QString(std::min<qsizetype>(4096, m_paragraph - done), QLatin1Char('y')), QTextCharFormat());
        target.run(QStringLiteral("\nend\n"), QTextCharFormat());
    }

private:
    qsizetype m_paragraph;
};

}

// Each piece of a paragraph put in lays the whole paragraph out again, so a long one goes in
// whole once it is long: one longer than what may wait for the field, and one a text file's
// chunks end inside, whose chunks are told once the line is in.
TEST_F(DataloadThreadTest, ALongParagraphIsPutInWhole)
{
    const qsizetype longLine = 100000;
    QByteArray textBytes = "first line\n" + QByteArray(longLine, 'y') + "\n";
    for (int i = 0; i < 200; ++i)
        textBytes += "a short line after it\n";
    ASSERT_TRUE(Fixtures::writeFile(workPath("text"), textBytes));
    struct Told {
        qint64 bytes;
        qsizetype shown;
    };
    QList<Told> told;
    qsizetype shown = 0;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<DataloadThread>(QObject&, DataloadThread::Generation,
                                                      std::function<void(const QList<TextRun>&)>,
                                                      std::function<void(bool)>)>
            make;
        QString text;
    };
    const qsizetype pastTheQueue = 3 * DataloadThread::kPendingBytes / 2;
    const QList<Case> cases{
        {"a paragraph past the queue's limit",
         [&](QObject& receiver, DataloadThread::Generation generation, auto deliver, auto ended) {
             return std::make_unique<DataloadThread>(stream("{}"), std::make_unique<LongParagraphParser>(pastTheQueue),
                                                     &receiver, generation, 1, deliver, ended);
         },
         QStringLiteral("short\n").repeated(10) + QString(pastTheQueue, QLatin1Char('y')) + "\nend\n"},
        {"a line over many chunks of a text file",
         [&](QObject& receiver, DataloadThread::Generation generation, auto deliver, auto ended) {
             int error = 0;
             std::shared_ptr<BinaryStream> fork =
                 BinaryStream::open(FolderItem::fromPath(workPath("text")).nativePath(), BinaryStream::Mode::Read, &error);
             EXPECT_TRUE(fork);
             TextForkLoad::Steps steps;
             steps.chunkIn = [&](qint64 bytes) { told << Told{bytes, shown}; };
             steps.restart = [] { ADD_FAILURE() << "read again"; };
             steps.failed = [](int code) { ADD_FAILURE() << code; };
             steps.decoded = [](const std::shared_ptr<TextDecoding>&) {};
             return std::make_unique<DataloadThread>(TextForkLoad::work(fork, -1, 4096, steps), &receiver, generation,
                                                     1, deliver, ended);
         },
         QString::fromLatin1(textBytes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        shown = 0;
        QObject receiver;
        QString text;
        QList<qsizetype> pieces;    // of the long paragraph, one a slice holding some
        bool ended = false;
        const std::unique_ptr<DataloadThread> loader = c.make(
            receiver, std::make_shared<std::atomic<quint64>>(1),
            [&](const QList<TextRun>& slice) {
                for (const TextRun& run : slice) {
                    text += run.text;
                    shown += run.text.size();
                }
                qsizetype piece = 0;
                for (const TextRun& run : slice)
                    piece += run.text.count('y');
                if (piece > 0)
                    pieces << piece;
            },
            [&](bool) { ended = true; });
        loader->start();
        while (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_EQ(text, c.text);
        // Cut only while it was short: what went in before its last piece is less than a
        // long paragraph.
        ASSERT_FALSE(pieces.isEmpty());
        EXPECT_LT(std::accumulate(pieces.cbegin(), pieces.cend() - 1, qsizetype(0)),
                  DataloadThread::kLongParagraphChars);
        // Each chunk is told with its text in the field.
        qint64 read = 0;
        for (const Told& chunk : told) {
            read += chunk.bytes;
            EXPECT_GE(chunk.shown, read);
        }
        if (!told.isEmpty()) {
            EXPECT_EQ(read, textBytes.size());
        }
    }
}
