/*
 * Gives each test a fresh history and a fresh state of the shared ItemSet, and puts the global
 * window flags back to 0 afterwards. Setup builds the history first and the signal spy last;
 * teardown releases them in the opposite order.
 */
#include "inspector/support/DisplayFixture.h"

#include "inspector/support/SharedItemSet.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"

#include <QFile>

void DisplayTest::SetUp()
{
    TempHomeTest::SetUp();
    m_beep.count = 0;
    ItemDisplay::changeTimer.reset();
    m_history = std::make_unique<History>();
    History::install(m_history.get());
    ZelmoGlobals::XXHistoryMaxitems = 200;
    Masse::ezuHist = 0;
    Masse::ezupath = 0;
    // Nothing shown yet: a case's first display is never taken for a look at the last one.
    resetSharedItemSet();
    m_set = std::make_unique<XZelmoArray>(m_model);
    // Attached last, so signals from the setup above are not counted.
    m_shown = std::make_unique<QSignalSpy>(&m_model, &ItemSet::itemChanged);
}

void DisplayTest::TearDown()
{
    ItemDisplay::changeTimer.reset();
    m_shown.reset();
    m_set.reset();
    resetSharedItemSet();
    m_history.reset();
    Masse::ezuHist = 0;
    Masse::ezupath = 0;
    TempHomeTest::TearDown();
}

FolderItem DisplayTest::file(const QString& name)
{
    const QString path = workPath(name);
    if (!QFile::exists(path)) {
        // EXPECT, not ASSERT, because the bare return in ASSERT does not compile in a function
        // that returns a value.
        EXPECT_TRUE(Fixtures::writeFile(path, name.toUtf8()));
    }
    return FolderItem::fromPath(path);
}

QStringList DisplayTest::historyNames() const
{
    QStringList names;
    for (const FolderItem& item : m_history->EHistory0())
        names << item.Name();
    return names;
}
