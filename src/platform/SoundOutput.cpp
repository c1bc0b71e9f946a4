/*
 * Plays a WAV held in memory by piping it to the first command-line player found. The volume is
 * applied beforehand by rewriting the samples: scaled() asks pcmData() where they lie, and data
 * that is not 16-bit PCM goes out unchanged.
 */
#include "platform/SoundOutput.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QtEndian>

namespace {

// Plays through aplay or paplay, reading the WAV from standard input; a beep when neither exists.
class PlayerOutput : public SoundOutput {
public:
    void play(const QByteArray& wav, int volume) override
    {
        struct Player {
            const char* program;
            QStringList arguments;
        };
        const Player players[] = {
            {"aplay", {QStringLiteral("-q"), QStringLiteral("-")}},
            {"paplay", {QStringLiteral("/dev/stdin")}},
        };
        for (const Player& player : players) {
            const QString path = QStandardPaths::findExecutable(QString::fromLatin1(player.program));
            if (path.isEmpty())
                continue;
            // The process outlives this call: the application owns it, and it deletes itself once
            // it finishes or reports an error, so play() need not wait.
            auto* process = new QProcess(qApp);
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
            process->start(path, player.arguments);
            // QProcess buffers the bytes and closes the channel only after they are written, which
            // gives the player its end of input.
            process->write(scaled(wav, volume));
            process->closeWriteChannel();
            return;
        }
        QApplication::beep();
    }
};

// Offset of the "data" chunk's bytes and their length, or -1 when wav is not 16-bit PCM.
qsizetype pcmData(const QByteArray& wav, qsizetype* length)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return -1;
    bool sixteenBit = false;
    qsizetype pos = 12;
    while (wav.size() - pos >= 8) {
        const QByteArray id = wav.mid(pos, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + pos + 4);
        const qsizetype body = pos + 8;
        // The size comes from the file itself; checking it against the bytes left keeps the
        // returned range and the next position inside the array.
        if (size > static_cast<quint64>(wav.size() - body))
            return -1;
        // The format tag must be 1 and the bits per sample, at offset 14, must be 16. This chunk
        // has to precede "data", where the answer is given.
        if (id == "fmt " && size >= 16)
            sixteenBit = qFromLittleEndian<quint16>(wav.constData() + body) == 1
                && qFromLittleEndian<quint16>(wav.constData() + body + 14) == 16;
        if (id == "data") {
            *length = size;
            return sixteenBit ? body : -1;
        }
        // Chunks are padded to an even length: a 5-byte body at 20 puts the next chunk at 26.
        pos = body + size + (size & 1);
    }
    return -1;
}

}

SoundOutput& SoundOutput::standard()
{
    static PlayerOutput real;
    return real;
}

QByteArray SoundOutput::scaled(const QByteArray& wav, int volume)
{
    qsizetype length = 0;
    const qsizetype start = pcmData(wav, &length);
    if (start < 0 || volume >= 100)
        return wav;
    QByteArray out = wav;
    char* data = out.data() + start;
    // An odd last byte is no whole sample and stays as it is.
    for (qsizetype i = 0; i + 1 < length; i += 2) {
        const int sample = qFromLittleEndian<qint16>(data + i);
        // At volume 50 a sample of -300 becomes -150; a negative volume counts as 0, silence.
        qToLittleEndian<qint16>(static_cast<qint16>(sample * qMax(0, volume) / 100), data + i);
    }
    return out;
}
