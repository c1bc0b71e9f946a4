/*
 * A temporary folder tree stands in for the user's home while a TempHome lives. The constructor
 * saves five environment variables, makes the folders and points the variables at them; the
 * destructor puts the variables back and removes the tree. Since each object restores what it
 * found, nested ones must end in reverse order. TempHomeTest makes one for each test.
 */
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace {

// The order is shared with m_saved, m_hadValue and the values array in the constructor; change
// them together.
constexpr const char* kVariables[5] = {
    "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};

// Removes the tree by bytes: fixtures hold names that are not UTF-8, which a removal through
// QString cannot name, and folders a test made unwritable.
void removeTree(const QByteArray& path)
{
    namespace fs = std::filesystem;
    const fs::path root(path.toStdString());
    std::error_code error;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // The iterator enters a folder only at the next increment, so access is added in time.
        // Links are left out because permissions() would follow them to a target outside the tree.
        if (it->is_directory(error) && !it->is_symlink(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        // Otherwise one entry's failure would end the walk; a failed increment still does.
        error.clear();
    }
    fs::remove_all(root, error);
}

}

TempHome::TempHome()
    : m_dir(QDir::tempPath() + QStringLiteral("/pendrimory-test-XXXXXX"))
{
    // Saved before the validity check, since the destructor restores the variables even when no
    // folder could be made.
    for (int i = 0; i < 5; ++i) {
        // Kept apart from the value, so a variable set to empty is not confused with one that was
        // unset.
        m_hadValue[i] = qEnvironmentVariableIsSet(kVariables[i]);
        m_saved[i] = qgetenv(kVariables[i]);
    }
    if (!m_dir.isValid())
        return;
    // The destructor removes the tree itself, through removeTree.
    m_dir.setAutoRemove(false);
    const QString folders[] = {home(), configHome(), dataHome(), cacheHome(), runtimeDir(), work()};
    for (const QString& folder : folders)
        QDir().mkpath(folder);
    QFile::setPermissions(runtimeDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString values[5] = {home(), configHome(), dataHome(), cacheHome(), runtimeDir()};
    for (int i = 0; i < 5; ++i)
        qputenv(kVariables[i], QFile::encodeName(values[i]));
}

TempHome::~TempHome()
{
    for (int i = 0; i < 5; ++i) {
        if (m_hadValue[i])
            qputenv(kVariables[i], m_saved[i]);
        else
            qunsetenv(kVariables[i]);
    }
    if (m_dir.isValid())
        removeTree(QFile::encodeName(m_dir.path()));
}

bool TempHome::isValid() const { return m_dir.isValid(); }
QString TempHome::root() const { return m_dir.path(); }
QString TempHome::home() const { return root() + QStringLiteral("/home"); }
QString TempHome::configHome() const { return home() + QStringLiteral("/.config"); }
QString TempHome::dataHome() const { return home() + QStringLiteral("/.local/share"); }
QString TempHome::cacheHome() const { return home() + QStringLiteral("/.cache"); }
QString TempHome::runtimeDir() const { return root() + QStringLiteral("/runtime"); }
QString TempHome::work() const { return root() + QStringLiteral("/work"); }

void TempHomeTest::SetUp()
{
    // If the check below fails, GoogleTest skips the test body but still calls TearDown.
    m_home = std::make_unique<TempHome>();
    ASSERT_TRUE(m_home->isValid());
}

void TempHomeTest::TearDown()
{
    m_home.reset();
}

QString TempHomeTest::workPath(const QString& relative) const
{
    return m_home->work() + QLatin1Char('/') + relative;
}
