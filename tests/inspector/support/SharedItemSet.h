#pragma once

// The program's item set (ItemSet::shared()) as a new one is made: no items, no group, nothing
// shown, no stamps and no rules, so a test's set made over it starts where a fresh one would,
// and the code under test finds it where the program does.
void resetSharedItemSet();

// The same for a fixture's members: made afresh as it is made and again as it goes, so rules
// declared after it are made over a fresh set.
class FreshSharedItemSet {
public:
    FreshSharedItemSet() { resetSharedItemSet(); }
    ~FreshSharedItemSet() { resetSharedItemSet(); }
    FreshSharedItemSet(const FreshSharedItemSet&) = delete;
    FreshSharedItemSet& operator=(const FreshSharedItemSet&) = delete;
};
