#include "desktop/LoginItems.h"

#include "items/DesktopEntry.h"
#include "items/TempFile.h"
#include "formats/ResultCodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace LoginItems {

namespace {

constexpr int kMaxCopies = 100;

QByteArray realPath(const QByteArray& path)
{
    const QString resolved = QFileInfo(QFile::decodeName(path)).canonicalFilePath();
    return resolved.isEmpty() ? path : QFile::encodeName(resolved);
}

// A name for the entry's file that stays one plain file name.
QByteArray fileNameFor(const QString& name)
{
    QString base = name;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QLatin1Char('_'));
    return QFile::encodeName(base) + ".desktop";
}

}

QByteArray autostartFolder()
{
    QByteArray config = qgetenv("XDG_CONFIG_HOME");
    if (config.isEmpty() || !config.startsWith('/'))
        config = QFile::encodeName(QDir::homePath()) + "/.config";
    return config + "/autostart";
}

QString execArgument(const QByteArray& program)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : QFile::decodeName(program)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The key file reads "\\" as one backslash before the Exec line is split.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return quoted;
}

QByteArray entryText(const QString& name, const QByteArray& program)
{
    QString safeName = name;
    safeName.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nX-GNOME-Autostart-enabled=true\n")
        .arg(safeName, execArgument(program))
        .toUtf8();
}

bool isListed(const QByteArray& folder, const QByteArray& program)
{
    const QByteArray wanted = realPath(program);
    const QDir dir(QFile::decodeName(folder));
    for (const QString& file : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
        DesktopEntry entry;
        if (DesktopEntry::read(dir.filePath(file), entry) != 0 || !entry.isApplication())
            continue;
        QList<QList<QByteArray>> starts;
        if (entry.launchArguments({}, starts) != 0 || starts.isEmpty())
            continue;
        if (realPath(starts.first().first()) == wanted)
            return true;
    }
    return false;
}

int add(const QByteArray& folder, const QString& name, const QByteArray& program)
{
    // An entry is UTF-8 text: a path that is not cannot be started from one.
    if (QFile::encodeName(QFile::decodeName(program)) != program)
        return ResultCodes::kBadName;
    if (!QDir().mkpath(QFile::decodeName(folder)))
        return ResultCodes::fromErrno(EACCES);
    // Another program's entry under the same name is left as it is: ours takes the next name.
    for (int copy = 1; copy < kMaxCopies; ++copy) {
        const QString fileName = copy == 1 ? name : name + QStringLiteral(" %1").arg(copy);
        TempFile file(folder + '/' + fileNameFor(fileName));
        if (file.status() != 0)
            return file.status();
        if (const int written = file.write(entryText(name, program)); written != 0)
            return written;
        if (const int committed = file.commit(false); committed != ResultCodes::kDuplicateName)
            return committed;
    }
    return ResultCodes::kDuplicateName;
}

QByteArray programFile()
{
    // An AppImage runs from a mount that changes with every start; the image itself stays.
    const QByteArray image = qgetenv("APPIMAGE");
    if (image.startsWith('/'))
        return image;
    return QFile::encodeName(QCoreApplication::applicationFilePath());
}

}
