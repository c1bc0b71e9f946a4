#pragma once

#include <QFile>
#include <QString>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

// While it lives, the folder is read-only and this process may write no file past a few
// bytes, so writing beside a file fails for root too (which read-only modes do not stop).
class WriteRefusal {
public:
    explicit WriteRefusal(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        ::chmod(m_folder.constData(), 0555);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // Past the limit write() fails with EFBIG once the signal is ignored.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit low = m_saved;
        low.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &low);
    }
    ~WriteRefusal() { lift(); }
    // Writes work again from here on.
    void lift()
    {
        if (m_lifted)
            return;
        m_lifted = true;
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
        ::chmod(m_folder.constData(), 0755);
    }
    WriteRefusal(const WriteRefusal&) = delete;
    WriteRefusal& operator=(const WriteRefusal&) = delete;

private:
    QByteArray m_folder;
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_lifted = false;
};
