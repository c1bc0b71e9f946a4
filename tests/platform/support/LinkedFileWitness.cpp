/*
 * Prepares a file behind a symbolic link and later checks that a write through the link replaced
 * the file but kept what belongs to it. The constructor stops at the first step that fails and
 * leaves the reason in m_why. Ask ready() before expectKeptWith(), which compares against the
 * attributes, mode and inode recorded at the end of construction.
 */
#include "platform/support/LinkedFileWitness.h"

#include "platform/support/AttributeWitness.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool statOf(const QString& path, struct stat& status)
{
    return ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

}

LinkedFileWitness::LinkedFileWitness(const QString& link, const QString& target, const QByteArray& data)
    : m_link(link)
    , m_target(target)
{
    if (!AttributeWitness::available(QFileInfo(target).path(), m_why))
        return;
    const QByteArray path = QFile::encodeName(target);
    if (!Fixtures::writeFile(target, data) || ::chmod(path.constData(), 0660) != 0 || !QFile::link(target, link)) {
        m_why = QStringLiteral("the file or its link could not be made");
        return;
    }
    // Another owner only where the test may give the file away.
    const struct passwd* nobody = ::getpwnam("nobody");
    // Done before the attributes are recorded, so that the access list kept for comparison names
    // the final owner.
    if (::geteuid() == 0 && nobody != nullptr && ::chown(path.constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
        m_why = QStringLiteral("the file could not be given away");
        return;
    }
    struct stat status {};
    // The mode is read after tagging because setfacl can change the group bits, which show the
    // mask once a file has an access list.
    if (!AttributeWitness::tag(target) || !statOf(target, status)) {
        m_why = QStringLiteral("the file could not be tagged");
        return;
    }
    m_attributes = AttributeWitness::attributes(target);
    m_mode = status.st_mode;
    m_inode = status.st_ino;
}

bool LinkedFileWitness::ready(QString& why) const
{
    why = m_why;
    return m_why.isEmpty();
}

void LinkedFileWitness::expectKeptWith(const QByteArray& data) const
{
    EXPECT_TRUE(QFileInfo(m_link).isSymLink()) << "the link was replaced by a file";
    EXPECT_EQ(QFileInfo(m_link).symLinkTarget(), m_target);
    EXPECT_EQ(Fixtures::readFile(m_target), data);
    struct stat status {};
    // A failed ASSERT leaves only this method; the calling test goes on.
    ASSERT_TRUE(statOf(m_target, status));
    EXPECT_NE(status.st_ino, m_inode) << "written in place instead of replaced";
    EXPECT_EQ(status.st_mode & 07777, m_mode & 07777);
    EXPECT_EQ(AttributeWitness::attributes(m_target), m_attributes);   // owner, group and mode too
}
