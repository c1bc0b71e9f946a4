/*
 * Checks which desktop entry MimeApps picks for a MIME type by building small XDG folder trees in
 * a temporary home and comparing the answer with an expected file. The fixture points the XDG
 * variables at those folders and restores them afterwards, and place() turns short names into real
 * paths both for writing the files and for checking the result. Where the gio tool is installed,
 * GIO's own answer for the same tree serves as a second check. The variables and files have to be
 * in place before MimeApps is asked.
 */
#include "desktop/MimeApps.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The XDG folders of the environment pointed into the temporary home, with the data and
// configuration folders of the system replaced by two of our own.
class MimeAppsTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // The old values are taken before the overrides below replace them.
        for (const char* name : kSaved)
            m_saved.insert(name, qgetenv(name));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(root("sys1") + QLatin1Char(':') + root("sys2")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root("etc")));
        qputenv("XDG_CURRENT_DESKTOP", "Test:Other");
    }
    void TearDown() override
    {
        for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it) {
            // qgetenv gives a null array for a variable that was not set. Such a variable is
            // removed again, because writing back an empty value would leave it set.
            if (it.value().isNull())
                qunsetenv(it.key());
            else
                qputenv(it.key(), it.value());
        }
        TempHomeTest::TearDown();
    }

    QString root(const char* relative) const { return m_home->root() + QLatin1Char('/') + QLatin1String(relative); }

    // Folder names stand for the places: "home" XDG_DATA_HOME, "config" XDG_CONFIG_HOME,
    // "sys1" and "sys2" the data folders, "etc" the configuration folder.
    QString place(const QString& relative) const
    {
        // "config/mimeapps.list" splits into "config" and "mimeapps.list" and lands in the
        // configuration home. "sys2/applications/viewer.desktop" matches neither special name, so
        // the whole of it is kept below the temporary root.
        const QString first = relative.section(QLatin1Char('/'), 0, 0);
        const QString rest = relative.section(QLatin1Char('/'), 1);
        if (first == QLatin1String("home"))
            return m_home->dataHome() + QLatin1Char('/') + rest;
        if (first == QLatin1String("config"))
            return m_home->configHome() + QLatin1Char('/') + rest;
        return m_home->root() + QLatin1Char('/') + relative;
    }

    // With the default arguments the entry is installed but declares no type, so a list has to
    // name it before it can be chosen. The extra text lands in the same group, as "Hidden=true"
    // does in one case.
    static QByteArray entry(const char* name, const char* mimeTypes = "", const char* extra = "")
    {
        return QByteArray("[Desktop Entry]\nType=Application\nName=") + name + "\nExec=true %f\nMimeType=" + mimeTypes
            + "\n" + extra;
    }

    // Any variable that SetUp overrides belongs in this list, or its test value would leak into
    // the tests that run later in the process.
    static constexpr const char* kSaved[] = {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "XDG_CURRENT_DESKTOP"};
    // The keys are compared as pointers, not as text. That is enough here, since they are the
    // literals of kSaved and TearDown walks the map instead of looking names up.
    QMap<const char*, QByteArray> m_saved;
};

// What GIO itself makes of the same folders: the desktop ID of its default, "" for none.
QString gioDefault(const QString& type)
{
    // The pattern below matches the English wording, so the tool runs in the C locale whatever the
    // language of the machine.
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("env"), {QStringLiteral("LC_ALL=C"),
                                                                           QStringLiteral("gio"), QStringLiteral("mime"), type});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Default application for .*: (\\S+\\.desktop)")).match(QString::fromUtf8(r.out));
    // Without a match the result is a null string, which compares equal to the empty ID expected
    // when there is no default.
    return m.hasMatch() ? m.captured(1) : QString();
}

TEST_F(MimeAppsTest, FindsTheDefaultApplicationAsTheDesktopDoes)
{
    const char* const kType = "application/x-pendrimory-test";
    const struct {
        const char* name;
        // The keys are places as place() reads them, the values whole file contents.
        QMap<QString, QByteArray> files;
        QString expected;              // where the answer lies, as a place; "" for none
        bool gioAgrees;                // "gio mime" names only defaults that a list sets
    } cases[] = {
        {"nothing installed", {}, "", true},
        {"an entry declaring the type",
         {{"sys2/applications/viewer.desktop", entry("Viewer", "application/x-pendrimory-test;")}},
         "sys2/applications/viewer.desktop", false},
        {"the user's default beats a declaring entry",
         {{"sys1/applications/viewer.desktop", entry("Viewer", "application/x-pendrimory-test;")},
          {"sys1/applications/editor.desktop", entry("Editor")},
          {"config/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=editor.desktop;\n"}},
         "sys1/applications/editor.desktop", true},
        {"a default that is not installed gives way to the next one listed",
         {{"sys1/applications/editor.desktop", entry("Editor")},
          {"config/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=gone.desktop;editor.desktop\n"}},
         "sys1/applications/editor.desktop", true},
        {"the desktop's own list comes before the general one",
         {{"sys1/applications/editor.desktop", entry("Editor")},
          {"sys1/applications/viewer.desktop", entry("Viewer")},
          {"config/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=viewer.desktop\n"},
          {"config/test-mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=editor.desktop\n"}},
         "sys1/applications/editor.desktop", true},
        {"the configuration folders' lists come before the data folders'",
         {{"sys1/applications/editor.desktop", entry("Editor")},
          {"sys1/applications/viewer.desktop", entry("Viewer")},
          {"etc/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=viewer.desktop\n"},
          {"home/applications/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=editor.desktop\n"}},
         "sys1/applications/viewer.desktop", true},
        {"the user's data folder comes before the system's",
         {{"sys1/applications/editor.desktop", entry("Editor")},
          {"sys1/applications/viewer.desktop", entry("Viewer")},
          {"sys1/applications/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=viewer.desktop\n"},
          {"home/applications/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=editor.desktop\n"}},
         "sys1/applications/editor.desktop", true},
        {"an added association without any default",
         {{"sys1/applications/editor.desktop", entry("Editor")},
          {"config/mimeapps.list", "[Added Associations]\napplication/x-pendrimory-test=editor.desktop;\n"}},
         "sys1/applications/editor.desktop", true},
        {"a removed association is not used",
         {{"sys1/applications/viewer.desktop", entry("Viewer", "application/x-pendrimory-test;")},
          {"config/mimeapps.list", "[Removed Associations]\napplication/x-pendrimory-test=viewer.desktop;\n"}},
         "", true},
        {"the user's entry of the same ID hides the system's",
         {{"sys1/applications/viewer.desktop", entry("Viewer", "application/x-pendrimory-test;")},
          {"home/applications/viewer.desktop", entry("Viewer", "application/x-pendrimory-test;", "Hidden=true\n")}},
         "", true},
        {"an ID with a dash found in a sub-folder",
         {{"sys1/applications/vendor/viewer.desktop", entry("Viewer")},
          {"config/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=vendor-viewer.desktop\n"}},
         "sys1/applications/vendor/viewer.desktop", true},
        {"an ID that climbs out of the folders is no ID",
         {{"sys1/editor.desktop", entry("Editor")},
          {"config/mimeapps.list", "[Default Applications]\napplication/x-pendrimory-test=../editor.desktop\n"}},
         "", true},
        {"a folder's mimeinfo.cache stands for its entries",
         {{"sys1/applications/viewer.desktop", entry("Viewer")},
          {"sys1/applications/mimeinfo.cache", "[MIME Cache]\napplication/x-pendrimory-test=viewer.desktop;\n"}},
         "sys1/applications/viewer.desktop", false},
    };
    // Without the tool the table still runs, checked against the expected files alone.
    const bool haveGio = Fixtures::hasTool(QStringLiteral("gio"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from bare folders, because an entry or list left by the case before
        // could supply the answer.
        for (const char* folder : {"sys1", "sys2", "etc"})
            QDir(root(folder)).removeRecursively();
        QDir(m_home->dataHome()).removeRecursively();
        QDir(m_home->configHome()).removeRecursively();
        for (auto it = c.files.cbegin(); it != c.files.cend(); ++it)
            ASSERT_TRUE(Fixtures::writeFile(place(it.key()), it.value()));

        const QString found = MimeApps::defaultApplication({QLatin1String(kType)});
        // An empty expectation must not go through place(), which would turn it into the temporary
        // root with a slash behind it instead of an empty string.
        EXPECT_EQ(found, c.expected.isEmpty() ? QString() : place(c.expected));
        // The expected ID is the path below the applications folder with dashes for slashes:
        // "sys1/applications/vendor/viewer.desktop" is cut to "vendor/viewer.desktop" and becomes
        // "vendor-viewer.desktop".
        if (haveGio && c.gioAgrees) {
            // GIO names the ID; ours is the file that stands for it.
            const QString id = c.expected.isEmpty() ? QString()
                : c.expected.section(QStringLiteral("applications/"), 1).replace(QLatin1Char('/'), QLatin1Char('-'));
            EXPECT_EQ(gioDefault(QLatin1String(kType)), id);
        }
    }
}

TEST_F(MimeAppsTest, TakesTheFirstTypeOfTheListThatHasAnApplication)
{
    ASSERT_TRUE(Fixtures::writeFile(place("sys1/applications/editor.desktop"), entry("Editor", "text/plain;")));
    ASSERT_TRUE(Fixtures::writeFile(place("sys1/applications/csource.desktop"), entry("C", "text/x-csrc;")));
    // A default set for the parent type wins over a mere declaration for the type itself.
    ASSERT_TRUE(Fixtures::writeFile(place("config/mimeapps.list"), "[Default Applications]\ntext/plain=editor.desktop\n"));
    // csource.desktop declares the first type asked for, yet the editor must win: a default set
    // for any type in the list counts before a declaration does.
    EXPECT_EQ(MimeApps::defaultApplication({QStringLiteral("text/x-csrc"), QStringLiteral("text/plain")}),
              place("sys1/applications/editor.desktop"));
    // Applications are installed here, but none for this type, so the answer is empty and not some
    // other entry.
    EXPECT_EQ(MimeApps::defaultApplication({QStringLiteral("image/png")}), QString());
}

TEST_F(MimeAppsTest, NamesTheFoldersOfTheEnvironmentMostImportantFirst)
{
    // The user's data home leads, then the folders of XDG_DATA_DIRS follow in the order the
    // variable gives them.
    EXPECT_EQ(MimeApps::applicationFolders(),
              QStringList({m_home->dataHome() + QStringLiteral("/applications"), root("sys1") + QStringLiteral("/applications"),
                           root("sys2") + QStringLiteral("/applications")}));
    const QStringList lists = MimeApps::listFiles();
    // At least one list has to follow the three in the configuration home. Only those three are
    // compared here; how the later ones rank is covered by the table of cases above.
    ASSERT_GE(lists.size(), 4);
    // "Test:Other" yields test- and then other-, in lower case and in the variable's order, and
    // both come before the list without a prefix.
    EXPECT_EQ(lists.mid(0, 3), QStringList({m_home->configHome() + QStringLiteral("/test-mimeapps.list"),
                                             m_home->configHome() + QStringLiteral("/other-mimeapps.list"),
                                             m_home->configHome() + QStringLiteral("/mimeapps.list")}));
    // Relative folders are not folders the environment may name.
    qputenv("XDG_DATA_DIRS", "relative/share");
    // With the only folder given dropped as relative, the variable counts as if unset and the
    // standard pair takes its place. mid(1) leaves out the user's data home, which does not depend
    // on this variable.
    EXPECT_EQ(MimeApps::applicationFolders().mid(1),
              QStringList({QStringLiteral("/usr/local/share/applications"), QStringLiteral("/usr/share/applications")}));
}

}
