#pragma once

#include "inspector/History.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "platform/FakeTimerClock.h"
#include "multimedia/SystemBeep.h"
#include "support/TempHome.h"

#include <QSignalSpy>

#include <memory>

// The program's item set made afresh with rules of the test's own, a clock the test moves, a
// counting beep and a history of its own that starts empty.
class DisplayTest : public TempHomeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file in the scratch folder (made when missing).
    FolderItem file(const QString& name);
    // The names of the history's entries, oldest first.
    QStringList historyNames() const;

    FakeTimerClock m_clock;
    CountingBeep m_beep;
    ItemSet& m_model = ItemSet::shared();
    std::unique_ptr<History> m_history;
    std::unique_ptr<XZelmoArray> m_set;
    std::unique_ptr<QSignalSpy> m_shown;     // ItemSet::itemChanged
};
