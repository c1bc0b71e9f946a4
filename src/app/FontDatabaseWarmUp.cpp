#include "app/FontDatabaseWarmUp.h"

#include "foundation/Exc.h"

#include <QFontDatabase>
#include <QGuiApplication>

FontDatabaseWarmUp::FontDatabaseWarmUp()
{
    // Some platforms make their font database object on first use, outside the font list's own
    // lock; asking for the application font here makes it on this thread, before the other asks.
    (void)QGuiApplication::font();
    m_thread = std::thread([this] {
        try {
            m_families.store(static_cast<int>(QFontDatabase::families().size()), std::memory_order_release);
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("FontDatabaseWarmUp"));
        }
    });
}

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    wait();
}

int FontDatabaseWarmUp::wait()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_families.load(std::memory_order_acquire);
}
