/*
 * Answers the program's file and colour choosers at random: each question first waits as long as
 * the driver decides, then about 30 in 100 are cancelled and the others get an item or a colour,
 * with the choice logged.
 */
#include "MonkeyAnswers.h"

#include "MonkeyDriver.h"
#include "MonkeyFixture.h"

#include <QFile>

QString MonkeyFileChooser::chooseFile(const Request& request, QWidget* parent)
{
    Q_UNUSED(parent)
    if (!m_driver)
        return {};
    m_driver->awaitAnswer(QStringLiteral("file chooser \"%1\"").arg(request.title));
    MonkeyRandom& random = m_driver->random();
    if (random.chance(30)) {
        m_driver->log(QStringLiteral("  cancel the file chooser"));
        return {};
    }
    const QByteArray path = random.pick(m_driver->fixture().entries());
    m_driver->log(QStringLiteral("  choose %1").arg(QString::fromUtf8(path)));
    // The raw bytes are decoded as a file name here; the UTF-8 text above serves the log only.
    return QFile::decodeName(path);
}

QColor MonkeyColorChooser::choose(const QColor& initial, const QString& prompt)
{
    if (!m_driver)
        return initial;
    m_driver->awaitAnswer(QStringLiteral("colour chooser \"%1\"").arg(prompt));
    MonkeyRandom& random = m_driver->random();
    if (random.chance(30)) {
        m_driver->log(QStringLiteral("  cancel the colour chooser"));
        return initial;
    }
    // Mostly opaque: about one colour in five gets a random alpha.
    const QColor chosen(random.below(256), random.below(256), random.below(256), random.chance(80) ? 255 : random.below(256));
    m_driver->log(QStringLiteral("  choose the colour %1").arg(chosen.name(QColor::HexArgb)));
    return chosen;
}
