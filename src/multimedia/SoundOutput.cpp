/*
 * Plays a WAV by piping it into a command-line player, with the volume already worked into the
 * samples because the player is told none. play() takes the first program found, scaled() makes
 * the quieter copy, and pcmData() tells it where the samples lie. Input not recognised as 16-bit
 * PCM goes out unchanged.
 */
#include "multimedia/SoundOutput.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "multimedia/SystemBeep.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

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
            // The process outlives this call, so the sound does not block the caller. Either
            // signal below deletes it; errorOccurred is needed because finished is not sent when
            // the program fails to start.
            auto* process = new QProcess(QCoreApplication::instance());
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
            QObject::connect(process, &QProcess::errorOccurred, process, &QObject::deleteLater);
            process->start(path, player.arguments);
            process->write(scaled(wav, volume));
            // The write is buffered and the channel closes only once it has gone out, so the
            // player gets the whole WAV and then end of file.
            process->closeWriteChannel();
            return;
        }
        SystemBeep::current().beep();
    }
};

// Offset of the "data" chunk's bytes and their length, or -1 when wav is not 16-bit PCM.
qsizetype pcmData(const QByteArray& wav, qsizetype* length)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return -1;
    bool sixteenBit = false;
    ByteReader in(wav, ByteOrder::LittleEndian);
    in.seek(12);
    while (in.has(8)) {
        const QByteArrayView id = in.view(4);
        const quint32 size = in.u32();
        const qsizetype body = in.position();
        if (size > static_cast<quint64>(in.remaining()))
            return -1;
        if (id == "fmt " && size >= 16) {
            ByteReader format(wav, ByteOrder::LittleEndian);
            format.seek(body);
            const quint16 encoding = format.u16();
            // Skips channels, sample rate, byte rate and block size to reach the bits per sample,
            // 14 bytes into the chunk.
            format.skip(12);
            sixteenBit = encoding == 1 && format.u16() == 16;
        }
        if (id == "data") {
            *length = size;
            // A data chunk that comes before any fmt chunk gives -1, as the sample size is not
            // known by then.
            return sixteenBit ? body : -1;
        }
        // Chunks are padded to even sizes; the pad of the last one may be missing.
        const qsizetype next = body + size + (size & 1);
        if (next > wav.size())
            return -1;
        in.seek(next);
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
    ByteReader samples(wav, ByteOrder::LittleEndian);
    samples.seek(start);
    ByteWriter writer(out, ByteOrder::LittleEndian);
    // The bound leaves an odd last byte alone. At volume 50 a sample of -3001 becomes -150050 /
    // 100 = -1500, cut toward zero.
    for (qsizetype i = 0; i + 1 < length; i += 2) {
        const int sample = samples.i16();
        writer.patchU16(start + i, static_cast<quint16>(static_cast<qint16>(sample * qMax(0, volume) / 100)));
    }
    return out;
}
