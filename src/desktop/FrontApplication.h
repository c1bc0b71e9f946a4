#pragma once

#include "platform/Installable.h"

#include <QObject>
#include <QString>

// The application whose window is active on the desktop, as a four-character creator code:
// file managers answer "MACS", this program its own code, any other application the class of
// its window, and "????" when it cannot be told (no X11, no active window).
class FrontApplication : public QObject, public Installable<FrontApplication> {
    Q_OBJECT
public:
    static inline const QString kUnknown = QStringLiteral("????");
    static inline const QString kFileManager = QStringLiteral("MACS");

    virtual QString creatorCode() const = 0;
    virtual qint64 processId() const = 0;      // 0 when unknown
    // The application's name, as an enabler is told it; empty when unknown.
    virtual QString applicationName() const = 0;

    // The code this program answers for itself.
    void setOwnCreatorCode(const QString& code) { m_ownCode = code; }
    QString ownCreatorCode() const { return m_ownCode; }

    // Creator code for a window class ("org.gnome.Nautilus", "Thunar"); the class itself when
    // the table has no row for it.
    static QString creatorForWindowClass(const QString& windowClass);

    // The X11 one; without an X server it answers kUnknown.
    static FrontApplication& standard();

signals:
    void switched();    // another application came to the front
    void launched();    // an application opened its first window

private:
    QString m_ownCode = kUnknown;
};
