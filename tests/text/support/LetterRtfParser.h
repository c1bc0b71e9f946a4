#pragma once

#include "text/DataloadThread.h"

#include <QSemaphore>

#include <atomic>
#include <memory>

// Stands in for the RTF reader where only the loading around it is tested: every byte of the
// stream is a letter of its own run, bold, so what arrives shows exactly which bytes were read.
// Held, it waits after its first run until let go.
class LetterRtfParser : public RtfParser {
public:
    struct Gate {
        std::atomic<bool> hold = false;
        QSemaphore firstRun;
        QSemaphore goOn;
    };

    explicit LetterRtfParser(std::shared_ptr<Gate> gate = nullptr) : m_gate(std::move(gate)) {}
    void Parse(FakeBinaryStream& input, RtfRunSink& target, const std::function<bool()>& stopped) override
    {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bool first = true;
        while (!input.eof() && !stopped()) {
            target.run(QString::fromLatin1(input.read(1)), bold);
            if (first && m_gate && m_gate->hold) {
                first = false;
                m_gate->firstRun.release();
                m_gate->goOn.acquire();
            }
        }
    }

private:
    std::shared_ptr<Gate> m_gate;
};
