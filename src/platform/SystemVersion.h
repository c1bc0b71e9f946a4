#pragma once

#include "platform/Installable.h"

// The system version as the program's version checks expect it: four binary-coded-decimal
// nibbles (0x1049 reads as 10.4.9). Linux offers everything the program asks of the newest
// system it knows, so it answers as that system does.
class SystemVersion : public Installable<SystemVersion> {
public:
    static constexpr int kLinuxSystemVersion = 0x1049;

    virtual ~SystemVersion() = default;
    // Result code 0 with response filled, or the failure code (response left alone).
    virtual int query(int& response);

    static SystemVersion& standard();
};

// Answers result and response as a test sets them; installs itself while it lives. It fills
// response even when it fails, so a caller that reads it after a failure shows.
class FakeSystemVersion : public SystemVersion {
public:
    FakeSystemVersion() { install(this); }
    int query(int& response) override
    {
        response = this->response;
        return result;
    }

    int result = 0;
    int response = kLinuxSystemVersion;
};
