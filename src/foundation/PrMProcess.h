#pragma once

#include <QByteArray>

class PrMProcInfo;

// One process, named by its 8-byte serial number: high long, low long, both big-endian.
// Here the high long is 0 and the low long is the process id; 0, 0 names no process.
class PrMProcess {
public:
    PrMProcess();
    explicit PrMProcess(const QByteArray& block);
    PrMProcess(quint32 high, quint32 low);

    PrMProcInfo ProcessInfo() const;
    PrMProcess NextProcess() const;
    bool SameAs(const PrMProcess& other) const;
    void SetFrontProcess() const;

    QByteArray psn;

    // The front application that the system cannot name.
    static constexpr quint32 kUnknownFrontLow = 0xFFFFFFFF;

    quint32 high() const;
    quint32 low() const;
};
