#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except that a standard icon reads its pictures
// when it is first drawn or measured, not when it is made. Qt reads a style's icon files through
// QImageReader, which loads every image-format plugin (and the libraries under them) to find
// the one that reads PNG; the menu bar's overflow button and every player's play button ask for
// one as they are made, which would load them all at start.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over base, which it takes; the platform's style when nullptr.
    explicit DeferredIconStyle(QStyle* base = nullptr);

    // Made the application's style, before the first window.
    static void install();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
