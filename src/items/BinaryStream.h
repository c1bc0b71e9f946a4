#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <memory>

class TempFile;

// A binary stream over a file's data fork or over bytes in memory; big-endian unless
// LittleEndian is set. Streams are handed out as unique_ptr, nullptr being "nil".
// A stream made by create() writes a temporary file beside the target and puts it in place
// only at an explicit Close(); a stream destroyed without one discards it, so a failed or
// abandoned write never leaves a half-written file.
class BinaryStream {
public:
    enum class Mode { Read, ReadWrite };

    // The data fork of an existing plain file; nullptr and a result code in error when it fails
    // (kNotAFile for a folder, a FIFO, a device or a socket).
    static std::unique_ptr<BinaryStream> open(const QByteArray& nativePath, Mode mode, int* error = nullptr);
    // A new, empty file that replaces nativePath when the stream is closed.
    static std::unique_ptr<BinaryStream> create(const QByteArray& nativePath, int* error = nullptr);
    // The whole of a plain file (path relative to dirFd, or absolute) in one pass: one open,
    // one fstat for its kind and size, the reads. kNotAFile for a folder, FIFO, device or
    // socket; a file over maxSize is not read and sets tooBig. A caller that has just seen
    // the path as a plain file of knownSize bytes passes that, and the fstat is left out.
    // The size of the open file fd for a whole read: knownSize when the caller has it (>= 0),
    // else asked of fstat; -1 for what is no plain file or cannot be asked.
    static qint64 plainFileSize(int fd, qint64 knownSize);
    // A caller whose folder listing has just shown the path as a plain file, size unknown,
    // passes kListedPlainFile: a file that fits one first read is read without the fstat.
    static constexpr qint64 kListedPlainFile = -2;
    static int readWhole(int dirFd, const QByteArray& path, qint64 maxSize, QByteArray& bytes, bool* tooBig = nullptr,
                         qint64 knownSize = -1);
    // Bytes in memory, readable and writable.
    static std::unique_ptr<BinaryStream> inMemory(const QByteArray& bytes = {});

    ~BinaryStream();
    BinaryStream(const BinaryStream&) = delete;
    BinaryStream& operator=(const BinaryStream&) = delete;

    bool LittleEndian = false;

    qint64 Length() const;
    int setLength(qint64 length);
    qint64 Position() const { return m_position; }
    void setPosition(qint64 position) { m_position = std::max<qint64>(0, position); }
    bool EndOfFile() const { return m_position >= Length(); }

    // Up to count bytes; fewer at the end of the stream or after an error (see LastError).
    QByteArray Read(qint64 count);
    std::uint8_t ReadUInt8();
    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadUInt8()); }
    std::uint16_t ReadUInt16();
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadUInt16()); }
    std::uint32_t ReadUInt32();
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }
    std::uint64_t ReadUInt64();
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadUInt64()); }

    int Write(const QByteArray& bytes);
    int WriteUInt8(std::uint8_t value);
    int WriteUInt16(std::uint16_t value);
    int WriteUInt32(std::uint32_t value);
    int WriteUInt64(std::uint64_t value);

    // Result code of the last failed read or write, 0 while all went well.
    int LastError() const { return m_lastError; }
    // Finishes the stream: a created file is synced and put in place. Closing twice is harmless.
    int Close();
    bool isClosed() const { return m_closed; }

    // The bytes of an in-memory stream.
    const QByteArray& memory() const { return m_memory; }

private:
    BinaryStream() = default;
    std::uint64_t readUnsigned(int width);
    int writeUnsigned(int width, std::uint64_t value);

    int m_fd = -1;
    bool m_inMemory = false;
    bool m_closed = false;
    bool m_writable = false;
    QByteArray m_memory;
    std::unique_ptr<TempFile> m_temp;     // a created file waiting for Close()
    qint64 m_position = 0;
    int m_lastError = 0;
};
