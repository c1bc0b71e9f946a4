/*
 * Postpones loading standard icons until something asks about their contents. The style hands out
 * an icon backed by a small engine that remembers which picture was wanted, and the engine's
 * drawing, measuring and null queries go through one accessor that fetches the real icon from the
 * base style on first use and keeps it.
 */
#include "controls/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace {

// The base style's icon, asked for the first time the icon is needed.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(style), m_which(which), m_widget(widget)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    // The outer icon has already scaled the size to device pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Even this question loads the icon, since only the style knows whether it has one.
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    // The copy takes along an icon already fetched; one cloned earlier fetches its own.
    QIconEngine* clone() const override { return new DeferredStandardIcon(*this); }

private:
    QIcon& icon()
    {
        // A separate flag, not a null test on the icon, so a style that has no such picture is
        // asked only once.
        if (!m_made) {
            // A style replaced since leaves its successor to answer.
            const QStyle* style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which, nullptr, m_widget);
            m_made = true;
        }
        return m_icon;
    }

    // Style and widget may be destroyed before the first drawing; the guarded pointers then read
    // as null.
    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<const QWidget> m_widget;
    QIcon m_icon;
    bool m_made = false;
};

}

DeferredIconStyle::DeferredIconStyle(QStyle* base)
    : QProxyStyle(base)
{
}

void DeferredIconStyle::install()
{
    QApplication::setStyle(new DeferredIconStyle);
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    // An option lives only for the call: such an icon is read at once.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The engine gets the base style, not this one, whose standardIcon would only return another
    // deferred icon. QIcon takes ownership of the engine.
    return QIcon(new DeferredStandardIcon(baseStyle(), standardIcon, widget));
}
