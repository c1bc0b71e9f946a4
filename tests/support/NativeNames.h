#pragma once

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files and folders named by bytes that need not be UTF-8, removed again when it goes: Qt's
// own removal reads names as text and would not find them.
class NativeNames {
public:
    NativeNames() = default;
    NativeNames(const NativeNames&) = delete;
    NativeNames& operator=(const NativeNames&) = delete;
    ~NativeNames()
    {
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            std::remove(it->constData());
    }

    bool folder(const QByteArray& path)
    {
        if (::mkdir(path.constData(), 0755) != 0)
            return false;
        m_made.append(path);
        return true;
    }
    bool file(const QByteArray& path, const QByteArray& bytes = {}, mode_t mode = 0644)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0)
            return false;
        m_made.append(path);
        const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        return ::close(fd) == 0 && written;
    }
    // Something the test made another way, to go with the rest.
    void adopt(const QByteArray& path) { m_made.append(path); }

private:
    QList<QByteArray> m_made;   // removed last first, so a folder is empty by its turn
};
