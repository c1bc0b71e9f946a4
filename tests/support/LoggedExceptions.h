#pragma once

#include <QString>
#include <QStringList>

// In the test programs on the foundation floor and above, an exception the program logs through
// its exception logger (and so swallowed) during a test fails that test, naming where it was
// caught. A test that provokes one on purpose says so for as long as it does:
//     const ExpectedExceptions expected;
// and fails when none was logged while the scope lived.
class ExpectedExceptions {
public:
    ExpectedExceptions();
    ~ExpectedExceptions();
    ExpectedExceptions(const ExpectedExceptions&) = delete;
    ExpectedExceptions& operator=(const ExpectedExceptions&) = delete;

    // Where the exceptions logged since the scope began were caught, oldest first.
    QStringList locations() const;

private:
    qsizetype m_first = 0;
};
