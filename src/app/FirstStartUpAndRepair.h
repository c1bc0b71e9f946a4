#pragma once

// The start-up step right after the preferences are read: on a first start every setting
// gets its first-start value; on every start a few settings that must never be 0 or out of
// range are repaired.
void FirstStartUpAndRepair();

// The same with the application's region code given; only the first-start unit of
// lengths depends on it.
void FirstStartUpAndRepair(int regionCode);
