/*
 * Runs the display's preview steps against fake views and checks which view of which host ends up
 * showing which item. An item passes through the document and the model, its kind is decided from
 * settings and type, and each open host (presentation, quick preview, preview window) then loads
 * one view and hides the rest; the fakes note the path and the way of loading instead of drawing.
 * Pictures and movies arrive from the document's worker, so tests wait until it has finished
 * before they look. Much of the state is static, and the fixture sets it afresh before each test.
 */
#include "inspector/PreviewDisplay.h"

#include "foundation/FileTypes.h"
#include "foundation/Types.h"
#include "infolist/InfoListShell.h"
#include "infolist/catinfomodul.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemDocument.h"
#include "inspector/PreviewHosts.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/AlertPresenter.h"
#include "items/ItemResourceFork.h"
#include "items/Sidecar.h"
#include "platform/support/MovieMaking.h"
#include "preview/Moviemodul.h"
#include "preview/PPictureClass.h"
#include "preview/PPictureClassGlobals.h"
#include "preview/PreviewViews.h"
#include "preview/TembryPreviews.h"
#include "preview/support/PdfFixture.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// What a fake view holds: the item it was loaded with (empty when hidden, as the real views
// empty themselves) and how it was loaded.
struct HostViewShown {
    QString content;
    // A label such as "styled 2" or "hex". The tables of expected results compare it as a string,
    // so a label changed in a fake has to be changed there as well.
    QString how;
};

class FakeImage : public QWidget, public PreviewImageView {
public:
    using QWidget::QWidget;
    // Unlike the other fakes, this one keeps shown and picture when it is hidden, so a test that
    // reads them has to check visibility separately.
    void hide() override { setVisible(false); }
    void show() override { setVisible(true); }
    int getwidth() const override { return width(); }
    int getheight() const override { return height(); }
    int zoom() const override { return 0; }
    void LoadImageFromPictureClass(std::shared_ptr<PPictureClass> holder, int) override
    {
        // A null holder leaves an empty path and a null image, although the label still says
        // "picture".
        shown = {holder ? holder->item().path() : QString(), QStringLiteral("picture")};
        picture = holder ? holder->picture() : QImage();
    }
    void setNoUpdate(bool on) override { noUpdate = on; }
    HostViewShown shown;
    QImage picture;
    bool noUpdate = false;
};

class FakeMovie : public QWidget, public PreviewMovieView {
public:
    using QWidget::QWidget;
    void hide() override
    {
        shown = {};
        setVisible(false);
    }
    // Empties the view without touching its visibility, unlike hide().
    void nili() override { shown = {}; }
    void show() override { setVisible(true); }
    void redraw() override {}
    void setMov(const FolderItem& item) override { shown = {item.path(), QStringLiteral("movie")}; }
    void calcMp() override {}
    void play() override { ++plays; }
    // Stands for a player made for the first movie, once, after running onReady.
    bool readyPlayer() override
    {
        if (!makesPlayer)
            return false;
        // Cleared before onReady runs, so a display started from inside the callback finds no
        // further player to make. The method returns true once for each time a test sets the flag.
        makesPlayer = false;
        if (onReady)
            onReady();
        return true;
    }
    HostViewShown shown;
    int plays = 0;
    bool makesPlayer = false;
    std::function<void()> onReady;
};

class FakePlain : public QWidget, public PreviewPlainTextView {
public:
    using QWidget::QWidget;
    // QWidget::hide() is not virtual, so this override is reached only through the view interface
    // or the fake's own type. Code that hides the view through a plain QWidget pointer leaves the
    // text in shown, and leftText() then reports it.
    void hide() override
    {
        shown = {};
        setVisible(false);
    }
    int LoadstyledText(const FolderItem& item, QWidget*, int, int, int type) override
    {
        // The type argument becomes part of the label, so a test can see what was asked for: 2
        // gives "styled 2", which the styled view never produces.
        shown = {item.path(), QStringLiteral("styled %1").arg(type)};
        setVisible(true);
        return 0;
    }
    void setSuffix(const QString&) override {}
    void setReadOnly(bool) override {}
    HostViewShown shown;
};

class FakeStyled : public QWidget, public PreviewStyledTextView {
public:
    using QWidget::QWidget;
    void hide() override
    {
        shown = {};
        setVisible(false);
    }
    // The four loading methods below all end here and differ only in the label, which is therefore
    // the one trace of the route that the display took.
    int load(const FolderItem& item, const QString& how)
    {
        shown = {item.path(), how};
        setVisible(true);
        return 0;
    }
    int LoadstyledText(const FolderItem& item, QWidget*, int, int, int) override { return load(item, "styled"); }
    int showraw(const FolderItem& item, QWidget*, bool, int, int) override { return load(item, "raw"); }
    int showAscii(const FolderItem& item, QWidget*, bool, int, int) override { return load(item, "ascii"); }
    int loadRTF(const FolderItem& item, QWidget*, QTextEdit*, int) override { return load(item, "rtf"); }
    void setReadOnly(bool) override {}
    HostViewShown shown;
};

class FakeHex : public QWidget, public PreviewHexView {
public:
    using QWidget::QWidget;
    void hide() override
    {
        shown = {};
        setVisible(false);
    }
    int Load(const FolderItem& item, QWidget*, int) override
    {
        shown = {item.path(), QStringLiteral("hex")};
        setVisible(true);
        return 0;
    }
    HostViewShown shown;
};

// One host's window with a fake of every view, or with plain widgets where no view is built.
struct FakeHostWindow {
    // The views are children of window, which deletes them; host and the typed pointers only
    // borrow them. With built false the typed pointers stay null and host gets plain widgets that
    // implement no view interface.
    FakeHostWindow(PreviewHost::Role role, bool built)
        : host(role)
    {
        window.resize(300, 200);
        if (built) {
            image = new FakeImage(&window);
            movie = new FakeMovie(&window);
            plain = new FakePlain(&window);
            styled = new FakeStyled(&window);
            hex = new FakeHex(&window);
            host.c1 = image;
            host.mp = movie;
            host.editT = plain;
            host.wasteR = styled;
            host.HexEdit = hex;
        } else {
            host.c1 = new QWidget(&window);
            host.mp = new QWidget(&window);
            host.editT = new QWidget(&window);
            host.wasteR = new QWidget(&window);
            host.HexEdit = new QWidget(&window);
        }
        // Pictures are fitted to this size unless a test changes it. A picture of 300 by 200 is
        // limited by the height and comes out at 150 by 100.
        host.c1->resize(200, 100);
        host.dragC = new QWidget(&window);
        host.Tbar = new QWidget(&window);
    }

    // Every view visible and holding the previous item, as after an earlier display.
    void showPrevious()
    {
        // A new child widget starts out hidden. Without this step a view that the display failed
        // to hide would look the same as one that it hid.
        for (QWidget* view : views())
            view->setVisible(true);
        if (image)
            image->shown = {QStringLiteral("previous"), QStringLiteral("picture")};
        if (movie)
            movie->shown = {QStringLiteral("previous"), QStringLiteral("movie")};
        if (plain)
            plain->shown = {QStringLiteral("previous"), QStringLiteral("styled 2")};
        if (styled)
            styled->shown = {QStringLiteral("previous"), QStringLiteral("styled")};
        if (hex)
            hex->shown = {QStringLiteral("previous"), QStringLiteral("hex")};
    }

    std::vector<QWidget*> views() const { return {host.c1, host.mp, host.editT, host.wasteR, host.HexEdit}; }

    // The names of the views left visible, and what each fake holds.
    std::map<QString, HostViewShown> visible() const
    {
        const std::pair<const char*, QWidget*> named[] = {
            {"c1", host.c1}, {"mp", host.mp}, {"editT", host.editT}, {"wasteR", host.wasteR}, {"HexEdit", host.HexEdit}};
        std::map<QString, HostViewShown> result;
        for (const auto& [name, view] : named) {
            // Asks isHidden() and not isVisible(), because the host window need not be on screen:
            // isVisible() would then be false for its children, whereas isHidden() tells whether
            // the view itself was hidden.
            if (view->isHidden())
                continue;
            HostViewShown shown;
            // In a host of plain widgets the typed pointers are null and equal no view, so a
            // visible widget gets an entry with empty strings.
            if (view == image)
                shown = image->shown;
            else if (view == movie)
                shown = movie->shown;
            else if (view == plain)
                shown = plain->shown;
            else if (view == styled)
                shown = styled->shown;
            else if (view == hex)
                shown = hex->shown;
            result[QString::fromLatin1(name)] = shown;
        }
        return result;
    }

    // Text the hidden text views still hold: what a later save could write onto another item.
    QStringList leftText() const
    {
        // A visible text view is passed over, since it rightly holds the item on display. This
        // finds what visible() leaves out: views that were hidden but not emptied.
        QStringList left;
        if (plain && plain->isHidden() && !plain->shown.content.isEmpty())
            left << QStringLiteral("editT");
        if (styled && styled->isHidden() && !styled->shown.content.isEmpty())
            left << QStringLiteral("wasteR");
        return left;
    }

    QWidget window;
    PreviewHost host;
    FakeImage* image = nullptr;
    FakeMovie* movie = nullptr;
    FakePlain* plain = nullptr;
    FakeStyled* styled = nullptr;
    FakeHex* hex = nullptr;
};

class FakePreviewWindows : public PreviewWindows {
public:
    FakePreviewWindows(bool built)
        : presenter(PreviewHost::Presentation, built)
        , quick(PreviewHost::QuickPreview, built)
        , torn(PreviewHost::PreviewWindow, built)
    {
        // The three hosts are members and already complete when the body runs, so no lookup can
        // meet a half-built one.
        install(this);
    }
    // The host is returned by value, but the copy's pointers lead to the same widgets, so what the
    // display does to it shows up in presenter.
    PreviewHost presentation() override { return presenter.host; }
    PreviewHost quickPreview() override { return quick.host; }
    PreviewHost previewWindow() override { return torn.host; }
    QWidget* quickprev(bool make) override
    {
        // Only a call with make true creates the window, and only while hasQuickWindow is set.
        // Once made, it is returned for make false too; before that the answer is null.
        if (make && hasQuickWindow)
            quickMade = true;
        return quickMade ? &quick.window : nullptr;
    }
    bool ShowTheShow() override
    {
        ++shows;
        // The fake moves the layout state as well as counting, and mcloseme() moves it back, so a
        // second showpresenter() finds the presentation running.
        AreaLayoutModel::current().setEzuS(1);
        return true;
    }
    void mcloseme(bool) override
    {
        ++closes;
        AreaLayoutModel::current().setEzuS(0);
    }

    FakeHostWindow presenter, quick, torn;
    bool hasQuickWindow = true;
    bool quickMade = false;
    int shows = 0, closes = 0;
};

// A PNG written by python3, so the picture read is one an outside tool made.
bool writePng(const QString& path, int width, int height)
{
    // The modules used belong to Python's standard library, so python3 is needed but no image
    // package. Path and size are passed as arguments and not written into the script, so a path
    // with quotes or spaces needs no escaping.
    const QString script = QStringLiteral(
        "import sys, struct, zlib\n"
        "w, h = int(sys.argv[2]), int(sys.argv[3])\n"
        "raw = (b'\\x00' + bytes([200, 100, 90]) * w) * h\n"
        "chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))\n"
        "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))\n"
        "png += chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')\n"
        "open(sys.argv[1], 'wb').write(png)\n");
    return Fixtures::runTool(QStringLiteral("python3"),
                             {QStringLiteral("-c"), script, path, QString::number(width), QString::number(height)})
               .exitCode == 0;
}

}

class PreviewDisplayTest : public DisplayTest {
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        Types::Emoovietypes = QString::fromLatin1(Types::kDefaultMovie);
        Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
        Types::Ertftypes = QString::fromLatin1(Types::kDefaultRTF);
        Types::Etexttypes = QString::fromLatin1(Types::kDefaultText);
        Types::Enontexttypes = QString::fromLatin1(Types::kDefaultNonText);
        Types::Enontextcreators = QString::fromLatin1(Types::kDefaultNonTextCreators);
        // This list makes system.log raw text in the tests below; the other lists take their
        // built-in defaults. TearDown clears it again.
        Types::ErawTypes = QStringLiteral("$.log-Console$");
        Masse::EshowAscii = 0;
        Masse::EshowHex = 0;
        AreaLayoutModel::current().setEzuS(0);
        AreaLayoutModel::current().setEzuQP(0);
        AreaLayoutModel::current().setEzu2(0);
        Masse::EAutoplay = 0;
        Masse::EmakePreview = 2;
        Masse::ESlideshowHideWins = false;
        // The loaded picture is a global that outlives a test, and a picture left from an earlier
        // one could be taken for this test's own.
        PPictureClassGlobals::EPPictureC.reset();
        // What the first start sets: small pictures are opened themselves.
        m_maxOriginal = PPictureClassGlobals::EmaxOriginalsize;
        PPictureClassGlobals::EmaxOriginalsize = 3072;
        Moviemodul::EcurrIsMovie = false;
    }
    void TearDown() override
    {
        AreaLayoutModel::current().setEzuS(0);
        AreaLayoutModel::current().setEzuQP(0);
        AreaLayoutModel::current().setEzu2(0);
        Types::ErawTypes.clear();
        PPictureClassGlobals::EPPictureC.reset();
        PPictureClassGlobals::EmaxOriginalsize = m_maxOriginal;
        DisplayTest::TearDown();
    }
    // The limit found before SetUp changed it. A test may lower the limit further, as the movie
    // test does, because TearDown puts this value back.
    int m_maxOriginal = 0;

    // Every host open: the presentation, the quick preview and the torn-off preview window.
    static void openAllHosts()
    {
        AreaLayoutModel::current().setEzuS(1);
        AreaLayoutModel::current().setEzuQP(1);
        // The value 2, and not 1 as for the other two hosts, puts the preview in its own window.
        // Tests that need only that host set just this one.
        AreaLayoutModel::current().setEzu2(2);
    }

    FolderItem png(const QString& name, int width, int height)
    {
        const QString path = workPath(name);
        // A failed write is reported here, but the item is returned all the same and the test goes
        // on with it.
        EXPECT_TRUE(writePng(path, width, height));
        return FolderItem::fromPath(path);
    }

    // Classic styled text: a small file with a 'styl' resource in its sidecar.
    FolderItem classicText(const QString& name)
    {
        const FolderItem item = file(name);
        auto fork = item.CreateResourceFork(QStringLiteral("TEXT"));
        EXPECT_NE(fork, nullptr);
        if (fork) {
            // Two zero bytes are enough content, since the tests look at which view is chosen for
            // such a file and not at how its text is styled.
            EXPECT_EQ(fork->AddResource(QByteArray(2, '\0'), QStringLiteral("styl"), 128, QString()), 0);
            EXPECT_EQ(fork->Close(), 0);
        }
        return item;
    }

    // The display's preview steps; a picture comes from the worker, and is waited for.
    void show(const FolderItem& item, bool playnow = false)
    {
        // The order counts: the document is opened first, the later steps all take the item from
        // it, and the movies of the preceding display are released before the new preview is
        // requested.
        m_model.document().open(item);
        m_model.showItem(m_model.document().item(), QString(), 0);
        PreviewDisplay::MShowItemReleaseMovies();
        PreviewDisplay::MShowItemPreview(m_model.document().item(), FileTypes::suffixOf(item), playnow, false);
        // Making the spy after the request loses nothing. If the item is finished by now,
        // loading() is false and the wait is skipped; waiting then would only run into the
        // timeout, as the signal is already past.
        QSignalSpy loaded(&m_model.document(), &ItemDocument::loaded);
        if (m_model.document().loading()) {
            ASSERT_TRUE(loaded.wait(10000));
        }
    }
};

TEST_F(PreviewDisplayTest, KindTableFirstMatchingRowDecides)
{
    const FolderItem folder = FolderItem::fromPath(workPath(QStringLiteral("folder")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const FolderItem target = file(QStringLiteral("target.txt"));
    // The alias has an image suffix and points to a text file, so the expected {1, 9} shows that
    // neither its own name nor its target decided.
    const FolderItem alias = FolderItem::fromPath(workPath(QStringLiteral("alias.jpg")));
    ASSERT_EQ(target.makeAliasAt(alias), 0);

    const struct {
        const char* name;
        FolderItem item;
        int ascii, hex;
        // Written as {art, Earti}. Within art 1 the second number tells the kinds apart, for
        // example 1 for an image, 2 for a movie and 10 for a PDF; in the rows with another art it
        // is 0.
        PreviewDisplay::PreviewKind kind;
    } cases[] = {
        {"ASCII setting before everything", file("movie.mov"), 1, 1, {5, 0}},
        {"hex setting before the kinds", file("photo.jpg"), 0, 1, {7, 0}},
        {"an alias by its icon, not its target", alias, 0, 0, {1, 9}},
        {".icns before the type tests", file("Icon.icns"), 0, 0, {1, 12}},
        {"PDF before the image list that holds it", file("doc.pdf"), 0, 0, {1, 10}},
        {"image", file("photo.jpg"), 0, 0, {1, 1}},
        {"GIF is an image before a movie", file("anim.gif"), 0, 0, {1, 1}},
        {"movie", file("clip.mov"), 0, 0, {1, 2}},
        {"audio", file("song.mp3"), 0, 0, {1, 3}},
        {"text", file("notes.txt"), 0, 0, {2, 0}},
        {"RTF", file("letter.rtf"), 0, 0, {6, 0}},
        {"raw text from the user's list", file("system.log"), 0, 0, {3, 0}},
        {"a file of no listed kind", file("data.bin"), 0, 0, {1, 9}},
        {"a folder", folder, 0, 0, {1, 9}},
        {"a vanished item, even with ASCII on", FolderItem::fromPath(workPath("gone.txt")), 1, 0, {0, 0}},
        {"no item", FolderItem(), 0, 0, {0, 0}},
    };
    // Rows that fit several kinds pin down the order of the tests. The .mov with both settings on
    // gives 5 and not 7, so ASCII is asked before hex; gone.txt with ASCII on gives 0, so a
    // missing file is noticed before the ASCII setting counts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::EshowAscii = c.ascii;
        Masse::EshowHex = c.hex;
        const PreviewDisplay::PreviewKind kind = PreviewDisplay::previewKind(c.item, FileTypes::suffixOf(c.item));
        EXPECT_EQ(kind.art, c.kind.art);
        EXPECT_EQ(kind.Earti, c.kind.Earti);
    }
}

TEST_F(PreviewDisplayTest, EveryHostShowsItsViewOfTheKindAndEmptiesTheOthers)
{
    FakePreviewWindows windows(true);
    openAllHosts();
    const FolderItem picture = png(QStringLiteral("photo.png"), 40, 30);
    const FolderItem text = file(QStringLiteral("notes.txt"));
    const FolderItem raw = file(QStringLiteral("system.log"));
    const FolderItem rtf = file(QStringLiteral("letter.rtf"));
    const FolderItem other = file(QStringLiteral("data.bin"));
    const FolderItem gone = FolderItem::fromPath(workPath(QStringLiteral("gone.txt")));
    const FolderItem classic = classicText(QStringLiteral("classic.txt"));
    const FolderItem classicRaw = classicText(QStringLiteral("classic.log"));

    using Views = std::map<QString, QString>;   // visible view -> how it was loaded
    const struct {
        const char* name;
        FolderItem item;
        int ascii, hex;
        // One expectation for each host, as the three can differ for the same item. An empty map
        // means that the host shows no view at all.
        Views presentation, quick, torn;
    } cases[] = {
        {"text", text, 0, 0, {{"wasteR", "styled"}}, {{"wasteR", "styled"}}, {{"wasteR", "styled"}}},
        {"classic styled text: the plain view", classic, 0, 0, {{"editT", "styled 2"}}, {{"editT", "styled 2"}},
         {{"editT", "styled 2"}}},
        {"classic raw text: not in the presentation", classicRaw, 0, 0, {}, {{"wasteR", "raw"}}, {{"wasteR", "raw"}}},
        {"raw text", raw, 0, 0, {{"wasteR", "styled"}}, {{"wasteR", "raw"}}, {{"wasteR", "raw"}}},
        {"RTF", rtf, 0, 0, {{"wasteR", "rtf"}}, {{"wasteR", "rtf"}}, {{"wasteR", "rtf"}}},
        {"ASCII: not in the presentation", other, 1, 0, {}, {{"wasteR", "ascii"}}, {{"wasteR", "ascii"}}},
        {"hex: only in the preview area", text, 0, 1, {}, {}, {{"HexEdit", "hex"}}},
        {"picture", picture, 0, 0, {{"c1", "picture"}}, {{"c1", "picture"}}, {{"c1", "picture"}}},
        {"other file: its icon", other, 0, 0, {{"c1", "picture"}}, {{"c1", "picture"}}, {{"c1", "picture"}}},
        {"nothing", gone, 0, 0, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::EshowAscii = c.ascii;
        Masse::EshowHex = c.hex;
        const std::pair<FakeHostWindow*, const Views*> hosts[] = {
            {&windows.presenter, &c.presentation}, {&windows.quick, &c.quick}, {&windows.torn, &c.torn}};
        // Done again for each case, so a result can't depend on what the case before it left
        // visible.
        for (const auto& [host, expected] : hosts)
            host->showPrevious();
        show(c.item);
        for (const auto& [host, expected] : hosts) {
            SCOPED_TRACE(int(host->host.role));
            const std::map<QString, HostViewShown> visible = host->visible();
            Views how;
            for (const auto& [name, shown] : visible) {
                how[name] = shown.how;
                // The label alone would not reveal an old display: showPrevious() also writes
                // "hex", "picture" and "styled". Its path is "previous", though, so a view that
                // was left standing fails here.
                EXPECT_EQ(shown.content, c.item.path()) << name.toStdString();
            }
            EXPECT_EQ(how, *expected);
            // Text kept in a hidden view doesn't appear in visible(), so it needs a check of its
            // own.
            EXPECT_EQ(host->leftText(), QStringList());
        }
    }
}

TEST_F(PreviewDisplayTest, AHostWithoutViewsIsHiddenAndLoadsNothing)
{
    // With false, each view is a plain QWidget with no interface to load through. The display has
    // to hide even the one that the item's kind would use.
    FakePreviewWindows windows(false);
    openAllHosts();
    const FolderItem items[] = {file(QStringLiteral("notes.txt")), png(QStringLiteral("photo.png"), 20, 20),
                                file(QStringLiteral("letter.rtf"))};
    for (const FolderItem& item : items) {
        SCOPED_TRACE(item.path().toStdString());
        for (FakeHostWindow* host : {&windows.presenter, &windows.quick, &windows.torn}) {
            host->showPrevious();
            // Shown beforehand, because a new child is hidden anyway and the last check would then
            // pass without the display doing anything.
            host->host.dragC->setVisible(true);
        }
        show(item);
        for (FakeHostWindow* host : {&windows.presenter, &windows.quick, &windows.torn}) {
            for (QWidget* view : host->views())
                EXPECT_TRUE(view->isHidden());
            EXPECT_TRUE(host->host.dragC->isHidden());
        }
    }
}

TEST_F(PreviewDisplayTest, PicturesGoOnlyToThePresentationWhileItRunsAndAreReadAtItsSize)
{
    FakePreviewWindows windows(true);
    openAllHosts();
    windows.presenter.host.c1->resize(200, 100);
    // Made larger than the presentation's view, so that a picture read at the wrong host's size
    // would be noticed.
    windows.quick.host.c1->resize(600, 600);
    show(png(QStringLiteral("large.png"), 800, 600));
    ASSERT_TRUE(PPictureClassGlobals::EPPictureC);
    // Decoded for the presentation's view, never at its full size: the measured picture's
    // fitted width is cut to 133 first, and the height follows from it.
    EXPECT_EQ(PPictureClassGlobals::EPPictureC->picture().size(), QSize(133, 99));
    // The height is the limit: 800 * 100 / 600 = 133.3 is cut to 133, and 133 * 600 / 800 = 99.75
    // is cut to 99. The quick preview's 600 by 600 would have given 600 by 450.
    EXPECT_EQ(windows.presenter.image->picture.size(), QSize(133, 99));
    // The fake keeps the last value given, so true here would mean that updates were switched off
    // for loading and never switched on again.
    EXPECT_FALSE(windows.presenter.image->noUpdate);
    EXPECT_FALSE(windows.torn.image->noUpdate);
}

TEST_F(PreviewDisplayTest, ASelectedPdfShowsItsFirstPageAtTheViewsSizeWhenPdfsOpenAtOnce)
{
    const bool immediately = Masse::EshowPDFimmediately;
    // A failed ASSERT returns from the middle of the test; the guard puts the setting back on that
    // path too.
    const auto restore = qScopeGuard([immediately] { Masse::EshowPDFimmediately = immediately; });
    const QString path = workPath(QStringLiteral("letter.pdf"));
    ASSERT_TRUE(writePdf(path, {QSizeF(612, 792), QSizeF(300, 300)}, Qt::blue));
    for (const bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce);
        Masse::EshowPDFimmediately = atOnce;
        // Dropped before each round, so the second can't answer with the page that the first one
        // rendered.
        PPictureClassGlobals::EPPictureC.reset();
        FakePreviewWindows windows(true);
        AreaLayoutModel::current().setEzuS(1);
        windows.presenter.host.c1->resize(306, 306);
        show(FolderItem::fromPath(path));
        ASSERT_TRUE(PPictureClassGlobals::EPPictureC);
        const QImage shown = windows.presenter.image->picture;
        if (!atOnce) {
            // No stored preview to show: the icon answers, and the document is left closed.
            EXPECT_TRUE(PPictureClassGlobals::EPPictureC->usesmall());
            EXPECT_EQ(shown.size(), PPictureClassGlobals::EPPictureC->smallpic()->size());
            EXPECT_FALSE(PPictureClassGlobals::EPPictureC->originalWasLoaded());
            continue;
        }
        // The first page, 612 by 792, is limited by the view's height of 306: 612 * 306 / 792 =
        // 236.45, cut to 236.
        ASSERT_EQ(shown.size(), QSize(236, 306));
        // The middle of the 236 by 306 picture, which must have the page's colour; a blank or
        // wrongly drawn page of the right size would pass the size check alone.
        EXPECT_EQ(QColor(shown.pixel(118, 153)), QColor(Qt::blue));
        // The document was written with two pages, and the picture reports them as its frames
        // although only the first is shown.
        EXPECT_EQ(PPictureClassGlobals::EPPictureC->idc().frames, 2);
    }
}

TEST_F(PreviewDisplayTest, AMovieTakesTheFullSizeRouteAndOnlyTheFirstHostPlays)
{
    FakePreviewWindows windows(true);
    openAllHosts();
    // With automatic play off, as SetUp leaves it, no host would have to play and the counts below
    // would say nothing.
    Masse::EAutoplay = 1;
    const FolderItem movie = file(QStringLiteral("clip.mov"));
    for (FakeHostWindow* host : {&windows.presenter, &windows.quick, &windows.torn})
        host->showPrevious();
    show(movie);
    EXPECT_TRUE(Moviemodul::EcurrIsMovie);
    EXPECT_FALSE(PPictureClassGlobals::EPPictureC);
    for (FakeHostWindow* host : {&windows.presenter, &windows.quick, &windows.torn}) {
        SCOPED_TRACE(int(host->host.role));
        const std::map<QString, HostViewShown> visible = host->visible();
        // ASSERT and not EXPECT, since the next line dereferences begin(), which an empty map
        // doesn't allow.
        ASSERT_EQ(visible.size(), 1u);
        EXPECT_EQ(visible.begin()->first, QStringLiteral("mp"));
        EXPECT_EQ(host->leftText(), QStringList());
    }
    EXPECT_EQ(windows.presenter.movie->plays, 1);
    EXPECT_EQ(windows.quick.movie->plays, 0);
    EXPECT_EQ(windows.torn.movie->plays, 0);

    // Releasing clears the flag and hides the movie view in each of the three hosts, not only in
    // the one that was playing.
    PreviewDisplay::MShowItemReleaseMovies();
    EXPECT_FALSE(Moviemodul::EcurrIsMovie);
    for (FakeHostWindow* host : {&windows.presenter, &windows.quick, &windows.torn})
        EXPECT_TRUE(host->host.mp->isHidden());
}

// A long movie takes seconds to open and its still for the stored preview a decode: both run on
// the display's worker. The display returns with the movie view shown empty; the view takes the
// movie, and the preview lands in the sidecar, once the worker is done.
TEST_F(PreviewDisplayTest, AMoviesOpeningAndItsStoredPreviewRunOnTheWorker)
{
    FakePreviewWindows windows(true);
    AreaLayoutModel::current().setEzu2(2);
    // The captures copy the old values before the lines below change them. The size limit needs no
    // place in the guard because TearDown restores it.
    const auto restore = qScopeGuard([make = Masse::EMakemoviepreviews, size = Masse::EPreviewSize] {
        Masse::EMakemoviepreviews = make;
        Masse::EPreviewSize = size;
    });
    Masse::EMakemoviepreviews = true;
    Masse::EPreviewSize = 512;
    // Nothing is stored for a movie smaller than this on both sides.
    PPictureClassGlobals::EmaxOriginalsize = 32;
    const QString clip = workPath(QStringLiteral("clip.mov"));
    // At 64 by 48 the clip lies above the limit of 32 set above, so a preview is stored for it.
    ASSERT_TRUE(MovieMaking::testPicture(clip, 64, 48, 1));
    const FolderItem movie = FolderItem::fromPath(clip);
    windows.torn.showPrevious();

    // The steps of show() written out without its wait, so that the state between the request and
    // the worker's answer can be examined.
    m_model.document().open(movie);
    m_model.showItem(m_model.document().item(), QString(), 0);
    PreviewDisplay::MShowItemReleaseMovies();
    PreviewDisplay::MShowItemPreview(m_model.document().item(), QStringLiteral(".mov"), false, false);
    EXPECT_FALSE(windows.torn.host.mp->isHidden());
    EXPECT_TRUE(windows.torn.movie->shown.content.isEmpty());
    // Checked before any wait: the sidecar must not exist yet when the display returns.
    EXPECT_FALSE(QFile::exists(QFile::decodeName(Sidecar::pathOf(movie.nativePath()))));
    QSignalSpy loaded(&m_model.document(), &ItemDocument::loaded);
    if (m_model.document().loading()) {
        ASSERT_TRUE(loaded.wait(30000));
    }
    EXPECT_EQ(windows.torn.movie->shown.content, clip);
    TembryPreviews stored;
    // Read back through a new TembryPreviews, which holds nothing from the display, so the picture
    // has to come from what was stored with the movie.
    EXPECT_EQ(stored.GetPreview(movie, QStringLiteral(".mov"), 0, 0, 0, 0, false), 0);
    EXPECT_NE(stored.Pbigpic(), nullptr);
}

// A host's first player is made in one event-loop turn and takes the movie in a later one,
// before the display counts as loaded; a display that came in between keeps the movie from it.
TEST_F(PreviewDisplayTest, AFirstPlayerTakesTheMovieATurnAfterItIsMadeUnlessANewerDisplayCame)
{
    FakePreviewWindows windows(true);
    AreaLayoutModel::current().setEzu2(2);
    const QString clip = workPath(QStringLiteral("clip.mov"));
    ASSERT_TRUE(MovieMaking::testPicture(clip, 64, 48, 1));
    const FolderItem movie = FolderItem::fromPath(clip);
    windows.torn.showPrevious();
    FakeMovie& view = *windows.torn.movie;
    const struct {
        const char* name;
        bool newerDisplay;
        QString given;
    } cases[] = {
        {"nothing came in between", false, clip},
        {"a newer display came in between", true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same view, so the clip given in the first would still be there in the
        // second, where the view is expected to stay empty.
        view.nili();
        // Has to be set again in each round, because readyPlayer() clears it when it makes the
        // player.
        view.makesPlayer = true;
        bool made = false;
        QString givenWhenMade;
        // The callback refers to locals of this round and stays in the view afterwards. That does
        // no harm, as it runs only while makesPlayer is set, and the next round replaces it first.
        view.onReady = [&] {
            made = true;
            // Notes what the view held in the very turn in which the player was made; it must be
            // empty, as the movie is handed over only in a later turn.
            givenWhenMade = view.shown.content;
            // Opening another item from inside that turn is the newer display. When the later turn
            // comes, the document no longer holds the clip, so the view must not get it.
            if (c.newerDisplay)
                m_model.document().open(FolderItem::fromPath(workPath(QStringLiteral("other.txt"))));
        };
        m_model.document().open(movie);
        m_model.showItem(m_model.document().item(), QString(), 0);
        PreviewDisplay::MShowItemReleaseMovies();
        PreviewDisplay::MShowItemPreview(m_model.document().item(), QStringLiteral(".mov"), false, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return made; }, 30000));
        EXPECT_TRUE(givenWhenMade.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_model.document().loading(); }, 30000));
        EXPECT_EQ(view.shown.content, c.given);
    }
}

TEST_F(PreviewDisplayTest, OnlyAnExplicitRequestReportsAStoredPreviewThatCouldNotBeMade)
{
    FakePreviewWindows windows(true);
    AreaLayoutModel::current().setEzu2(2);
    Masse::EmakePreview = 1;
    const FolderItem picture = png(QStringLiteral("photo.png"), 300, 200);
    // A "._photo.png" that is no sidecar: no preview set can be stored beside it.
    ASSERT_TRUE(Fixtures::writeFile(workPath(QStringLiteral("._photo.png")), "no sidecar"));
    // MshowPreview() gets no item but works on the one that the model shows, so this has to come
    // first.
    m_model.showItem(picture, QString(), 0);
    const struct {
        const char* name;
        bool reportFailure;
        int alerts;
    } cases[] = {
        {"the display's own route is silent", false, 0},
        {"\"Create Preview\" tells why", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so the number of alerts starts from zero.
        RecordingAlertPresenter alerts;
        windows.torn.showPrevious();
        QSignalSpy loaded(&m_model.document(), &ItemDocument::loaded);
        // The result is 0 in both cases: failing to store the preview doesn't fail the display,
        // and reportFailure only decides whether the user is told.
        EXPECT_EQ(PreviewDisplay::MshowPreview(false, true, c.reportFailure), 0);
        if (m_model.document().loading()) {
            ASSERT_TRUE(loaded.wait(10000));
        }
        // A wrong count has to end the test here, because the next lines read the first alert.
        ASSERT_EQ(alerts.alerts.size(), c.alerts);
        if (c.alerts) {
            EXPECT_TRUE(alerts.alerts[0].message.contains(QStringLiteral("couldn't be created")))
                << alerts.alerts[0].message.toStdString();
        }
        // The picture is shown all the same, read for the view.
        EXPECT_EQ(windows.torn.image->picture.size(), QSize(150, 100));
        EXPECT_FALSE(windows.torn.image->isHidden());
    }
}

TEST_F(PreviewDisplayTest, TheFullSizeRouteTakesOnlyPicturesPdfMoviesAndSounds)
{
    FakePreviewWindows windows(true);
    AreaLayoutModel::current().setEzu2(2);
    const struct {
        const char* name;
        FolderItem item;
        // The result is -1 where the route declines, whether the item is of the wrong kind, has
        // vanished or was never there, and 0 where it takes the item.
        int result;
    } cases[] = {
        {"text", file("notes.txt"), -1},
        {"vanished", FolderItem::fromPath(workPath("gone.jpg")), -1},
        {"no item", FolderItem(), -1},
        {"PDF", file("doc.pdf"), 0},
        {"sound", file("song.mp3"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_model.showItem(c.item, QString(), 0);
        EXPECT_EQ(PreviewDisplay::MshowPreview(false, false), c.result);
    }
}

TEST_F(PreviewDisplayTest, ReopeningAnAreaReusesWhatWasLoadedElseDisplaysSoon)
{
    FakePreviewWindows windows(true);
    AreaLayoutModel::current().setEzu2(2);
    InfoListShell::ShowOptions options;
    options.previewButton = true;
    options.forceReload = true;

    show(png(QStringLiteral("photo.png"), 30, 20));
    ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false);
    // Hides the image as closing its area would, while the loaded picture stays in the global and
    // can be used again.
    windows.torn.image->hide();
    PreviewDisplay::MShowItemmmmmmmmmmmCheckImage(options);
    EXPECT_FALSE(windows.torn.image->isHidden());
    // Nothing is waiting on the timer, so the image came back from what was already loaded and not
    // through a second display.
    EXPECT_FALSE(ItemDisplay::requestPending());

    // Without a loaded picture, and with another item current, nothing can be reused, so the
    // second call has to ask for a display.
    PPictureClassGlobals::EPPictureC.reset();
    m_set->setF(file(QStringLiteral("notes.txt")));
    const int before = int(m_shown->count());
    PreviewDisplay::MShowItemmmmmmmmmmmCheckImage(options);
    ASSERT_TRUE(ItemDisplay::requestPending());
    // The option has to travel with the delayed request, since the display itself starts only when
    // the timer runs out.
    EXPECT_TRUE(ItemDisplay::changeTimer->request().forceReload);
    // The delay is 50 ms: at 49 nothing has been shown, and one more millisecond brings exactly
    // one display.
    m_clock.advance(49);
    EXPECT_EQ(m_shown->count(), before);
    m_clock.advance(1);
    EXPECT_EQ(m_shown->count(), before + 1);
}

TEST_F(PreviewDisplayTest, AnAreaOpenedOverATextShownWhileItWasClosedShowsNoEarlierPicture)
{
    FakePreviewWindows windows(true);
    AreaLayoutModel::current().setEzu2(2);
    show(png(QStringLiteral("photo.png"), 30, 20));
    ASSERT_EQ(windows.torn.visible()["c1"].content, workPath(QStringLiteral("photo.png")));

    // Closed, a text file shown, opened again: the text comes, never the photo.
    AreaLayoutModel::current().setEzu2(0);
    // The fake image still holds the photo after this, so what counts in the checks below is
    // whether the view becomes visible again.
    windows.torn.image->hide();
    m_set->setF(file(QStringLiteral("notes.txt")));
    // The text is displayed while all three areas are closed, so the preview window's views are
    // out of step with the current item when the area opens.
    show(m_set->currF());
    AreaLayoutModel::current().setEzu2(2);
    InfoListShell::ShowOptions options;
    options.previewButton = true;
    options.forceReload = true;
    const int before = int(m_shown->count());
    PreviewDisplay::MShowItemmmmmmmmmmmCheckImage(options);
    // The image must stay hidden from the first moment, and not just after the delayed display has
    // replaced it.
    EXPECT_TRUE(windows.torn.image->isHidden());
    ASSERT_TRUE(ItemDisplay::requestPending());
    m_clock.advance(50);
    EXPECT_EQ(m_shown->count(), before + 1);   // the text's own display instead
    EXPECT_TRUE(windows.torn.image->isHidden());
}

TEST_F(PreviewDisplayTest, TheQuickPreviewOpensOnlyWhenItExists)
{
    {
        FakePreviewWindows windows(true);
        // quickprev() now returns null even when asked to make the window, and the layout state
        // has to stay at 0 and not claim an open preview.
        windows.hasQuickWindow = false;
        PreviewDisplay::MopenQuickprev(true);
        EXPECT_EQ(AreaLayoutModel::current().ezuQP(), 0);
    }
    FakePreviewWindows windows(true);
    // With no stored width and height the window opens at 580 by 420.
    Masse::ewQw = 0;
    Masse::ewQh = 0;
    PreviewDisplay::MopenQuickprev(true);
    EXPECT_EQ(AreaLayoutModel::current().ezuQP(), 1);
    EXPECT_EQ(windows.quick.window.size(), QSize(580, 420));
    EXPECT_FALSE(windows.quick.window.isHidden());
    PreviewDisplay::MopenQuickprev(false);
    EXPECT_EQ(AreaLayoutModel::current().ezuQP(), 0);
    EXPECT_TRUE(windows.quick.window.isHidden());
    // Closing only hides the window. It still exists and is returned without being made again.
    EXPECT_EQ(windows.quickprev(false), &windows.quick.window);
}

TEST_F(PreviewDisplayTest, SwitchesOfPresentationAndAutoPlay)
{
    FakePreviewWindows windows(true);
    m_set->setF(file(QStringLiteral("notes.txt")));
    PreviewDisplay::showpresenter();
    EXPECT_EQ(windows.shows, 1);
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 1);
    // Opening the presentation also displays the set's current item, which the model had not been
    // given before.
    EXPECT_EQ(m_model.shownItem(), m_set->currF());
    PreviewDisplay::showpresenter();
    EXPECT_EQ(windows.closes, 1);
    EXPECT_EQ(AreaLayoutModel::current().EzuS(), 0);

    // Not a plain toggle between two values: 1 goes to 0, but both 0 and 2 go to 1.
    const struct {
        int before, after;
    } autoplay[] = {{1, 0}, {0, 1}, {2, 1}};
    for (const auto& c : autoplay) {
        Masse::EAutoplay = c.before;
        PreviewDisplay::MswitchAutoPlay();
        EXPECT_EQ(Masse::EAutoplay, c.after) << c.before;
    }
}

TEST_F(PreviewDisplayTest, InfoAreaSwitchesSetTheirSettingAndShowTheItemAgainButTheTypeColumn)
{
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    const struct {
        const char* name;
        std::function<void()> run;
        int listType;
        bool hex, type, displays;
    } cases[] = {
        {"Catalog Info", [] { PreviewDisplay::infolistboxshowcatinfo(); }, 1, false, false, true},
        {"Standard Info", [] { PreviewDisplay::infolistboxshowstandardinfo(); }, 0, false, false, true},
        {"Show Hex Values", [] { PreviewDisplay::infolistboxshowhex(true); }, 0, true, false, true},
        {"Show Data Type: the column only", [] { PreviewDisplay::infolistboxshowtype(true); }, 0, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The switches write to these static settings, so each round starts from the same values
        // and can check all three, including those its switch must leave alone.
        Masse::EinfolistboxType = 0;
        catinfomodul::EInfoshowHex = false;
        catinfomodul::Eshowtype = false;
        // The model shows a while b is current in the set. If the shown item is b afterwards, the
        // switch displayed the item again; if it is still a, it did not.
        m_model.showItem(a, QString(), 0);
        m_set->setF(b);
        c.run();
        EXPECT_EQ(Masse::EinfolistboxType, c.listType);
        EXPECT_EQ(catinfomodul::EInfoshowHex, c.hex);
        EXPECT_EQ(catinfomodul::Eshowtype, c.type);
        EXPECT_EQ(m_model.shownItem(), c.displays ? b : a);
    }
    // SetUp() of this fixture doesn't reset these two, so values left on could reach a later test.
    catinfomodul::EInfoshowHex = false;
    catinfomodul::Eshowtype = false;
}
