#pragma once

#include <QObject>
#include <QString>

// The application whose window is active on the desktop, as a four-character creator code:
// file managers answer "MACS", this program its own code, any other application the class of
// its window, and "????" when it cannot be told (no X11, no active window).
class FrontApplication : public QObject {
    Q_OBJECT
public:
    static inline const QString kUnknown = QStringLiteral("????");
    static inline const QString kFileManager = QStringLiteral("MACS");

    virtual QString creatorCode() const = 0;
    virtual qint64 processId() const = 0;      // 0 when unknown

    // The code this program answers for itself.
    void setOwnCreatorCode(const QString& code) { m_ownCode = code; }
    QString ownCreatorCode() const { return m_ownCode; }

    // Creator code for a window class ("org.gnome.Nautilus", "Thunar"); the class itself when
    // the table has no row for it.
    static QString creatorForWindowClass(const QString& windowClass);

    // The installed service: the X11 one unless a test installed another.
    static FrontApplication* instance();
    static void install(FrontApplication* service);   // not owned; null restores the X11 one

signals:
    void switched();    // another application came to the front
    void launched();    // an application opened its first window

private:
    QString m_ownCode = kUnknown;
};
