/*
 * Checks what becomes of a message that crosses a real local socket: the reply's handled number,
 * the event a recording handler receives, and what lands in the selection mailbox. Messages are
 * built as compact JSON and sent by a client on another thread; the server passes each line to the
 * dispatcher and sends back its answer. The dispatcher then either hands an event to the
 * registered handler or, for the selection message, fills the mailbox. The fixture wires these
 * parts up anew for each test, with real files on disk because some messages drop paths that don't
 * exist.
 */
#include "app/AppleEventDispatcher.h"
#include "app/AppleEventHandler.h"
#include "app/AppleEventMessage.h"
#include "filesystem/SelectionMailbox.h"
#include "processes/LocalMessageClient.h"
#include "processes/LocalMessageServer.h"

#include "support/Serving.h"
#include "app/support/RecordingHandler.h"
#include "support/QtPrinting.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QByteArray json(const QJsonObject& object)
{
    // Compact output holds no line breaks, and a newline inside a path is escaped as \n. The
    // message therefore stays on one line even for the path in m_newline.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

class AppleEventDispatcherTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        m_picture = workPath(QStringLiteral("Shoot/IMG 0001.jpg"));
        m_other = workPath(QStringLiteral("Shoot/notes.txt"));
        m_newline = workPath(QStringLiteral("Shoot/two\nlines.txt"));
        // The files must exist: an "odoc" message leaves out a missing path, so without them its
        // expected lists would come out empty.
        for (const QString& path : {m_picture, m_other, m_newline})
            ASSERT_TRUE(Fixtures::writeFile(path, "x"));
        ASSERT_EQ(m_server.listen(m_home->runtimeDir() + QStringLiteral("/pendrimory/socket")), 0);
        m_dispatcher.setHandler(&m_handler);
    }

    // One message through the real socket; -1 when no reply came.
    int roundTrip(const QByteArray& line)
    {
        QByteArray reply;
        // Starts as a failure, so a send that never ran can't be taken for one that got a reply.
        int sent = 1;
        Serving::runInThread([&] {
            // The client gets its own thread, leaving the test's thread to serve the socket while
            // the client waits.
            sent = LocalMessageClient::send(m_server.socketPath(), line, reply, 5000);
        });
        return sent == 0 ? AppleEventMessage::handledIn(reply) : -1;
    }

    // The order of these members matters. The dispatcher takes the mailbox in its constructor, so
    // the mailbox comes first. The server comes last and is destroyed first, so its callback can't
    // reach a dispatcher that is already gone.
    QString m_picture, m_other, m_newline;
    SelectionMailbox m_mailbox;
    RecordingHandler m_handler;
    AppleEventDispatcher m_dispatcher{m_mailbox};
    LocalMessageServer m_server{[this](const QByteArray& line) { return m_dispatcher.answer(line); }};
};

TEST_F(AppleEventDispatcherTest, EveryMessageShapeCrossesTheSocket)
{
    const QString missing = workPath(QStringLiteral("Shoot/gone.jpg"));
    const struct {
        const char* name;
        QByteArray line;
        int handled;
        QStringList items;         // what the handler saw; empty with no event expected
        // Counts the list elements left out, so items and dropped add up to the length of the sent
        // list: three elements with two relative paths give one item and 2.
        int dropped;
    } cases[] = {
        {"file list",
         json({{"class", "Core"}, {"id", "sfss"}, {"----", QJsonArray{m_picture, m_other}},
               {"float", false}, {"acti", true}}),
         1, {m_picture, m_other}, 0},
        {"single path text", json({{"class", "Core"}, {"id", "sfss"}, {"----", m_picture}}), 1,
         {m_picture}, 0},
        {"missing paths are left out",
         json({{"class", "aevt"}, {"id", "odoc"}, {"----", QJsonArray{m_picture, missing, m_other}}}),
         1, {m_picture, m_other}, 1},
        // A selection may name a hundred thousand items: the set built from them asks the disk.
        {"a selection keeps missing paths",
         json({{"class", "Core"}, {"id", "sfss"}, {"----", QJsonArray{m_picture, missing, m_other}}}),
         1, {m_picture, missing, m_other}, 0},
        {"relative path is left out",
         json({{"class", "Core"}, {"id", "sfss"},
               {"----", QJsonArray{"Shoot/notes.txt", "../notes.txt", m_other}}}),
         1, {m_other}, 2},
        {"path with a newline arrives whole",
         json({{"class", "Core"}, {"id", "sfss"}, {"----", QJsonArray{m_newline}}}), 1,
         {m_newline}, 0},
        {"file URIs name items by their bytes; one of another machine is left out",
         json({{"class", "aevt"}, {"id", "odoc"},
               {"----", QJsonArray{QString::fromLatin1(QUrl::fromLocalFile(m_picture).toEncoded()),
                                   "file://server" + m_other, "file:///no/such%FF"}}}),
         1, {m_picture}, 2},
        {"a selection's file URIs too, missing or not",
         json({{"class", "Core"}, {"id", "sfss"},
               {"----", QJsonArray{QString::fromLatin1(QUrl::fromLocalFile(m_picture).toEncoded()),
                                   "file://server" + m_other, "file:///no/such%FF"}}}),
         1, {m_picture, "file:///no/such%FF"}, 1},
        {"non-text list elements are left out",
         json({{"class", "Core"}, {"id", "sfss"}, {"----", QJsonArray{42, QJsonObject{}, m_other}}}),
         1, {m_other}, 2},
        {"bad JSON", "{\"class\":\"Core\",\"id\":", 0, {}, 0},
        {"not an object", "[\"Core\",\"sfss\"]", 0, {}, 0},
        {"class of three characters", json({{"class", "Cor"}, {"id", "sfss"}}), 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler is shared by all cases, so an event left from the case before would spoil
        // the counts below.
        m_handler.events.clear();
        EXPECT_EQ(roundTrip(c.line), c.handled);
        if (c.handled != 1) {
            EXPECT_TRUE(m_handler.events.isEmpty());
            continue;
        }
        // Stops the test here if no event came, since first() must not be called on an empty list.
        ASSERT_EQ(m_handler.events.size(), 1);
        EXPECT_EQ(m_handler.events.first().items, c.items);
        EXPECT_EQ(m_handler.events.first().droppedItems, c.dropped);
    }
}

// Both flags are sent as true, unlike the table's file list case, which sends "float" as false;
// the class and id must come through unchanged.
TEST_F(AppleEventDispatcherTest, FloatAndActivateReachTheHandler)
{
    ASSERT_EQ(roundTrip(json({{"class", "Core"}, {"id", "sfss"}, {"----", m_picture},
                              {"float", true}, {"acti", true}})),
              1);
    ASSERT_EQ(m_handler.events.size(), 1);
    EXPECT_TRUE(m_handler.events.first().floatWindows);
    EXPECT_TRUE(m_handler.events.first().activate);
    EXPECT_EQ(m_handler.events.first().eventClass, QStringLiteral("Core"));
    EXPECT_EQ(m_handler.events.first().eventId, QStringLiteral("sfss"));
}

TEST_F(AppleEventDispatcherTest, NothingIsHandledUntilAHandlerIsRegistered)
{
    // Undoes the registration made in SetUp. The "odoc" below names an existing file and still
    // gets 0, so the answer depends on the handler and not on the paths.
    m_dispatcher.setHandler(nullptr);
    EXPECT_EQ(roundTrip(json({{"class", "Core"}, {"id", "zoom"}})), 0);
    EXPECT_EQ(roundTrip(json({{"class", "aevt"}, {"id", "odoc"}, {"----", m_picture}})), 0);
    // The selection mailbox is ours, not the shell's: it takes messages all the same.
    EXPECT_EQ(roundTrip(json({{"class", "fndr"}, {"id", "sele"}, {"----", m_picture}})), 1);
    EXPECT_EQ(m_mailbox.items(), QStringList{m_picture});
}

TEST_F(AppleEventDispatcherTest, DocumentsTheHandlerLeavesArriveOneByOne)
{
    // The handler still records each event but now declines it. A declined "odoc" falls back to
    // one document call per path, in list order, and counts as handled.
    m_handler.handles = false;
    EXPECT_EQ(roundTrip(json({{"class", "aevt"}, {"id", "odoc"},
                              {"----", QJsonArray{m_picture, m_other}}})),
              1);
    EXPECT_EQ(m_handler.documents, (QStringList{m_picture, m_other}));
    // A declined message with no such fallback is answered with 0.
    EXPECT_EQ(roundTrip(json({{"class", "Core"}, {"id", "zzzz"}})), 0);
    // Both messages were offered as events first, before any fallback.
    EXPECT_EQ(m_handler.events.size(), 2);
}

TEST_F(AppleEventDispatcherTest, SelectionMessagesFillTheMailboxNotTheHandler)
{
    const QString folder = workPath(QStringLiteral("Shoot"));
    EXPECT_EQ(roundTrip(json({{"class", "fndr"}, {"id", "sele"},
                              {"----", QJsonArray{m_other, m_picture}},
                              {"sort", "size column-reversed"}, {"folder", folder}})),
              1);
    EXPECT_TRUE(m_handler.events.isEmpty());
    EXPECT_TRUE(m_mailbox.hasReceived());
    // The items keep the order they were sent in, here the reverse of the order the files were
    // made in.
    EXPECT_EQ(m_mailbox.items(), (QStringList{m_other, m_picture}));
    EXPECT_EQ(m_mailbox.sortOrder(), QStringLiteral("size column-reversed"));
    EXPECT_EQ(m_mailbox.folder(), folder);

    // A shown "folder" that is a file, or relative, is no insertion location.
    for (const QString& bad : {m_picture, QStringLiteral("Shoot")}) {
        SCOPED_TRACE(bad.toStdString());
        // The message counts as handled although its folder is refused. It carries no "----" list,
        // so it also empties the items: each selection message replaces the whole of the one
        // before, and the folder accepted above doesn't linger.
        EXPECT_EQ(roundTrip(json({{"class", "fndr"}, {"id", "sele"}, {"folder", bad}})), 1);
        EXPECT_TRUE(m_mailbox.folder().isEmpty());
        EXPECT_TRUE(m_mailbox.items().isEmpty());
    }
}

}
