/*
 * Builds the set of files a random run works on, then disturbs it as another program would. make()
 * writes everything once into the pristine folder, lets outside tools add metadata and movies, and
 * fills the items folder through restore(), so it has to run before the other calls have anything
 * to work on. change() picks one path from entries(), makes one of twelve weighted choices and
 * returns the line for the log. restore() copies from the pristine folder again, which change()
 * only reads. Paths travel as bytes and become QString for Qt's file classes and for log text.
 */
#include "MonkeyFixture.h"

#include "MonkeyRandom.h"
#include "support/Fixtures.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString textOf(const QByteArray& path)
{
    return QFile::decodeName(path);
}

// Takes the path as bytes down to open(), so a name that is no UTF-8 reaches the disk unchanged.
// An existing file is emptied first; empty bytes make an empty file and count as success.
bool writeBytes(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    // close() stands first so that the descriptor is released even when the write fell short.
    return ::close(fd) == 0 && written;
}

// A file that cannot be opened gives empty bytes, the same answer as an empty file. change() gets
// them when it picks a folder or a dangling link from the pristine list.
QByteArray readBytes(const QByteArray& path)
{
    QFile file(textOf(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Drawing the word needs a running QGuiApplication, because Qt loads fonts through it.
QImage picture(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The hue moves 24 degrees a stripe and wraps at y = 120. With alpha the stripes differ in
    // opacity: y = 144 gives 90 + 144 = 234, and the highest value, at y % 160 = 152, is 242,
    // still below 255.
    for (int y = 0; y < height; y += 8)
        painter.fillRect(0, y, width, 8, QColor::fromHsv((y * 3) % 360, 200, 230, alpha ? 90 + y % 160 : 255));
    painter.setPen(Qt::black);
    painter.drawEllipse(width / 4, height / 4, width / 2, height / 2);
    painter.drawText(8, height - 8, QStringLiteral("monkey"));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// True only when the tool exists and exits with 0; a missing tool is never started.
bool tool(const QString& program, const QStringList& arguments)
{
    return Fixtures::hasTool(program) && Fixtures::runTool(program, arguments, {}, 60000).exitCode == 0;
}

// Movies: pictures only, and pictures with sound, each with user data.
void makeMovies(const QString& dir)
{
    // -y overwrites without asking, so ffmpeg does not stop to wait for an answer.
    const QStringList quiet = {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-y")};
    tool(QStringLiteral("ffmpeg"),
         quiet + QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc=size=96x64:rate=10"), QStringLiteral("-t"), QStringLiteral("1"),
                             QStringLiteral("-c:v"), QStringLiteral("mjpeg"), QStringLiteral("-metadata"),
                             QStringLiteral("title=A clip"), dir + QStringLiteral("clip.mov")});
    // Both generated sources are endless; -t 1 ends picture and tone together after one second.
    tool(QStringLiteral("ffmpeg"),
         quiet + QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             QStringLiteral("testsrc=size=96x64:rate=10"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                             QStringLiteral("-i"), QStringLiteral("sine=frequency=440"), QStringLiteral("-t"),
                             QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("mjpeg"), QStringLiteral("-c:a"),
                             QStringLiteral("pcm_s16le"), QStringLiteral("-metadata"), QStringLiteral("artist=Someone"),
                             dir + QStringLiteral("talk.mov")});
}

// The body goes in as RTF source, so its braces must balance. It may refer to what the header
// declares: fonts f0 and f1, colours cf1 (red) and cf2 (blue).
QByteArray rtf(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}{\\f1\\froman Times;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n"
           "\\f0\\fs24 "
           + body + "\\par\n}\n";
}

// A small PostScript figure with its bounding box, which Ghostscript renders.
constexpr char kEps[] =
    "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 100 80\n%%Title: figure\n%%Creator: monkey\n"
    "%%EndComments\nnewpath 10 10 moveto 90 70 lineto 2 setlinewidth stroke\n"
    "/Helvetica findfont 12 scalefont setfont 10 60 moveto (figure) show\nshowpage\n%%EOF\n";

// The bytes a stranger's sidecar may start with: a valid AppleDouble header, then anything.
constexpr char kAppleDoubleHead[] = "\x00\x05\x16\x07\x00\x02\x00\x00Mac OS X        ";

// Appends each folder before what lies in it, siblings sorted by bytes, so the result does not
// depend on the order in which the file system lists them. Depth 1 stays in the folder, depth 2
// also enters its subfolders. A folder that cannot be opened adds nothing.
void listInto(const QByteArray& folder, int depth, QList<QByteArray>& into)
{
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return;
    QList<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == ".." || name.startsWith("._") || name == ".hidden")
            continue;
        names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const QByteArray& name : names) {
        const QByteArray path = folder + '/' + name;
        into.append(path);
        struct stat info {};
        // lstat() looks at the link itself: a link to a folder is listed but not entered, so a
        // link to a parent cannot repeat its contents.
        if (depth > 1 && ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode))
            listInto(path, depth - 1, into);
    }
}

QByteArray nameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// Needs a path with a slash, which every path built by listInto() has.
QByteArray folderOf(const QByteArray& path)
{
    return path.left(path.lastIndexOf('/'));
}

}

MonkeyFixture::MonkeyFixture(const QString& folder)
    : m_items(QFile::encodeName(folder + QStringLiteral("/Items")))
    , m_pristine(QFile::encodeName(folder + QStringLiteral("/Pristine")))
{
}

bool MonkeyFixture::make(std::uint64_t seed, QString& why)
{
    const QByteArray p = m_pristine + '/';
    if (!QDir().mkpath(textOf(p + "Album/Deeper"))) {
        why = QStringLiteral("no folder for the items");
        return false;
    }
    const QImage photo = picture(320, 240, false);
    // Names are bytes because one holds a lone 0xe9. The long name has 204 bytes, which leaves
    // room below the usual limit of 255 for the suffix or prefix change() may add.
    const struct {
        QByteArray name;
        QByteArray bytes;
    } files[] = {
        {"holiday.jpg", encoded(photo, "JPG")},
        {"thumb.jpg", encoded(picture(80, 60, false), "JPG")},
        {"photo.png", encoded(picture(200, 150, true), "PNG")},
        {"icon.bmp", encoded(picture(32, 32, false), "BMP")},
        {"scan.tif", QImageWriter::supportedImageFormats().contains("tiff") ? encoded(photo, "TIFF") : QByteArray()},
        {"letter.rtf", rtf("Dear {\\b friend}, {\\i this} is {\\cf1 red} and {\\cf2\\ul blue}.\\par "
                           "{\\f1\\fs36 Bigger} text \\u8364? and \\'e9t\\'e9.")},
        {"picture.rtf", rtf("A picture: {\\pict\\pngblip\\picw16\\pich16 "
                            + encoded(picture(16, 16, false), "PNG").toHex() + "} after it.")},
        {"notes.txt", "First line\r\nSecond line with \xc3\xbc\xc3\xa9\r\n\tTabbed\r\nLast"},
        {"mac.txt", "Mac Roman \x8a\x8e\rsecond\rthird\r"},
        {"figure.eps", QByteArray(kEps)},
        {"Viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nExec=true %f\n"},
        {"empty", QByteArray()},
        {".dotfile", "hidden by its name\n"},
        {"Album/one.jpg", encoded(picture(64, 48, false), "JPG")},
        {"Album/two.png", encoded(picture(48, 64, true), "PNG")},
        {"Album/Deeper/readme.txt", "deep\n"},
        {"caf\xe9 menu.txt", "a name that is no UTF-8\n"},
        {QByteArray(200, 'L') + ".txt", "a long name\n"},
    };
    for (const auto& file : files) {
        // The item called empty has null bytes too and is still written, hence the test of the
        // name.
        if (file.bytes.isNull() && file.name != "empty")
            continue;   // a format this Qt cannot write
        if (!writeBytes(p + file.name, file.bytes)) {
            why = QStringLiteral("could not write %1").arg(QString::fromUtf8(file.name.left(40)));
            return false;
        }
    }
    // Bytes that are no kind: hex only; one large enough that the views hold part of it.
    MonkeyRandom noise(seed ^ 0x5eed);
    // The generator starts from the run's seed, so the same seed gives the same bytes.
    QByteArray bytes(4096, '\0');
    for (char& b : bytes)
        b = static_cast<char>(noise.below(256));
    // 1536 KiB hold exactly 3072 blocks of 512 bytes, each the first eighth of the noise.
    // Replacing equal lengths keeps the size.
    QByteArray large(1536 * 1024, '\0');
    for (qsizetype i = 0; i < large.size(); i += 512)
        large.replace(i, std::min<qsizetype>(512, large.size() - i), bytes.left(512));
    if (!writeBytes(p + "data.bin", bytes) || !writeBytes(p + "large.bin", large)) {
        why = QStringLiteral("could not write the byte files");
        return false;
    }
    {
        // In this scope the painter ends first and the writer closes after it, so the PDF is
        // complete before restore() copies it.
        QPdfWriter pdf(textOf(p + "doc.pdf"));
        pdf.setPageSize(QPageSize(QPageSize::A6));
        QPainter painter(&pdf);
        painter.drawText(100, 200, QStringLiteral("Page one"));
        pdf.newPage();
        painter.drawText(100, 200, QStringLiteral("Page two"));
    }

    // The tools work on the pristine files, after these are written and before restore() copies
    // them, so both folders get the same metadata. A tool that fails does not fail make().
    const QString dir = textOf(m_pristine) + QLatin1Char('/');
    // Metadata from outside: EXIF with a thumbnail and IPTC in the JPEG, IPTC in the TIFF.
    tool(QStringLiteral("exiftool"),
         {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Monkey"),
          QStringLiteral("-Model=One"), QStringLiteral("-Orientation#=6"),
          QStringLiteral("-DateTimeOriginal=2021:05:04 10:11:12"), QStringLiteral("-ThumbnailImage<=") + dir + QStringLiteral("thumb.jpg"),
          QStringLiteral("-IPTC:Caption-Abstract=A caption"), QStringLiteral("-IPTC:Keywords=one"),
          QStringLiteral("-IPTC:Keywords=two"), QStringLiteral("-IPTC:By-line=Someone"), dir + QStringLiteral("holiday.jpg")});
    if (QFile::exists(dir + QStringLiteral("scan.tif")))
        tool(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                          QStringLiteral("-IPTC:Caption-Abstract=Scanned"), dir + QStringLiteral("scan.tif")});
    makeMovies(dir);

    // The targets are relative, so a copied link leads to the item in its own folder: "photo
    // alias" under Items opens the photo.png under Items.
    const struct {
        const char* name;
        const char* target;
    } links[] = {
        {"photo alias", "photo.png"},
        {"gone alias", "not there"},
        {"Album alias", "Album"},
    };
    // symlink() refuses a name that exists, so make() needs a folder without the links of an
    // earlier run.
    for (const auto& link : links) {
        if (::symlink(link.target, (p + link.name).constData()) != 0) {
            why = QStringLiteral("could not make the link %1").arg(QString::fromLatin1(link.name));
            return false;
        }
    }
    if (!QDir().mkpath(textOf(m_items))) {
        why = QStringLiteral("no folder for the items");
        return false;
    }
    restore();
    return true;
}

QList<QByteArray> MonkeyFixture::entries() const
{
    // The folder itself must stay in front: change() drops the first element to spare it.
    QList<QByteArray> list{m_items};
    // Depth 2 reaches Album/Deeper but not Album/Deeper/readme.txt.
    listInto(m_items, 2, list);
    return list;
}

QString MonkeyFixture::restore()
{
    namespace fs = std::filesystem;
    std::error_code error;
    // An item made unreadable stays so until the user gives the rights back; the restore does.
    for (fs::recursive_directory_iterator it(m_items.toStdString(), error), end; !error && it != end; it.increment(error)) {
        // chmod() follows links and would change the target instead. A folder gets its rights
        // here, before the increment enters it, so a locked folder can still be walked.
        if (!it->is_symlink(error))
            ::chmod(it->path().c_str(), it->is_directory(error) ? 0755 : 0644);
    }
    ::chmod(m_items.constData(), 0755);
    // An error in the walk does not keep the copy from running; the returned line names the copy's
    // error.
    error.clear();
    // skip_existing leaves a file that is still there as it is, changed contents included.
    // copy_symlinks makes links again, not copies of their targets.
    fs::copy(m_pristine.toStdString(), m_items.toStdString(),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks | fs::copy_options::skip_existing, error);
    return QStringLiteral("restore the missing items%1").arg(error ? QStringLiteral(" (") + QString::fromStdString(error.message()) + QLatin1Char(')') : QString());
}

QString MonkeyFixture::change(MonkeyRandom& random)
{
    QList<QByteArray> candidates = entries();
    candidates.removeFirst();   // the folder itself stays
    if (candidates.isEmpty())
        return restore();
    const QByteArray path = random.pick(candidates);
    // For the log only: the path below the items folder, cut to 60 bytes. Bytes that are no UTF-8
    // show as replacement characters here, while path keeps the real name.
    const QString shown = QString::fromUtf8(path.mid(m_items.size() + 1).left(60));
    struct stat info {};
    // lstat() does not follow a link, so a link never counts as a plain file and is not appended
    // to, cut or replaced.
    const bool exists = ::lstat(path.constData(), &info) == 0;
    const bool plainFile = exists && S_ISREG(info.st_mode);
    const QList<QByteArray> pristine = [this] {
        QList<QByteArray> list;
        listInto(m_pristine, 1, list);
        return list;
    }();
    // One weight for each case in order, 86 in all: appending has 12, and the last 4 fall to the
    // default, which restores. A case that cannot act on its item breaks out to the line after the
    // switch.
    switch (random.weighted({12, 8, 8, 8, 8, 8, 6, 6, 6, 6, 6, 4})) {
    case 0: {
        if (!plainFile)
            break;
        QByteArray more(random.between(1, 4096), '\0');
        for (char& b : more)
            b = static_cast<char>(random.below(256));
        QFile file(textOf(path));
        if (file.open(QIODevice::Append))
            file.write(more);
        return QStringLiteral("append %1 bytes to %2").arg(more.size()).arg(shown);
    }
    case 1: {
        if (!plainFile)
            break;
        // The new length runs from 0 to the whole size, capped at 1 MiB, which also keeps the cast
        // to int in range. large.bin with 1572864 bytes thus ends at 1048576 or less.
        const qint64 length = random.below(static_cast<int>(std::min<qint64>(info.st_size, 1 << 20)) + 1);
        const int failed = ::truncate(path.constData(), length);
        return QStringLiteral("cut %1 to %2 bytes%3").arg(shown).arg(length).arg(failed ? QStringLiteral(" (refused)") : QString());
    }
    case 2: {
        if (!plainFile)
            break;
        const QByteArray other = random.pick(pristine);
        // Written beside the item and renamed over it, so the name passes to a new file in one
        // step; appending and cutting keep the same file.
        writeBytes(path + ".monkey", readBytes(other));
        const int failed = ::rename((path + ".monkey").constData(), path.constData());
        return QStringLiteral("replace %1 with the bytes of %2%3").arg(shown, QString::fromUtf8(nameOf(other).left(40)), failed ? QStringLiteral(" (refused)") : QString());
    }
    case 3: {
        // Access and modification time in seconds since 1970; the upper end falls in 2033 and
        // still fits an int. The flag below dates a link itself, not its target.
        const timespec times[2] = {{random.between(0, 2000000000), 0}, {random.between(0, 2000000000), 0}};
        ::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW);
        return QStringLiteral("retouch the dates of %1").arg(shown);
    }
    case 4: {
        static constexpr mode_t modes[] = {0, 0400, 0444, 0644, 0755, 0600, 0222, 0111};
        // Folders and links take part too. chmod() follows a link, so the mode lands on its
        // target.
        const mode_t mode = modes[random.below(8)];
        ::chmod(path.constData(), mode);
        // Four octal digits: mode 0 reads 0000.
        return QStringLiteral("give %1 the mode %2").arg(shown).arg(mode, 4, 8, QLatin1Char('0'));
    }
    case 5: {
        // The digit goes behind the whole name, so Renamed.JPG with 3 becomes Renamed.JPG3 and its
        // extension changes as well.
        static const QByteArray names[] = {"renamed", "Renamed.JPG", "r\xe9nam\xe9", "with space", "x.rtf", "zz.txt", ".hidden one"};
        const QByteArray to = folderOf(path) + '/' + names[random.below(7)] + QByteArray::number(random.below(10));
        // RENAME_NOREPLACE refuses a name already taken, where a plain rename would overwrite that
        // item.
        const int failed = ::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        return QStringLiteral("rename %1 to %2%3").arg(shown, QString::fromUtf8(nameOf(to)), failed ? QStringLiteral(" (refused)") : QString());
    }
    case 6: {
        std::error_code error;
        // Takes a folder with all its contents, but of a link only the link.
        std::filesystem::remove_all(path.toStdString(), error);
        return QStringLiteral("delete %1").arg(shown);
    }
    case 7: {
        std::error_code error;
        std::filesystem::remove_all(path.toStdString(), error);
        // The candidates were listed before the removal, so the target may be the removed path
        // itself, which makes a link to itself, or something that went with it.
        const QByteArray target = random.chance(70) ? random.pick(candidates) : QByteArray("nowhere");
        ::symlink(target.constData(), path.constData());
        return QStringLiteral("swap %1 for a link to %2").arg(shown, QString::fromUtf8(target.mid(target.lastIndexOf('/') + 1).left(40)));
    }
    case 8: {
        const QByteArray other = random.pick(pristine);
        // For example "new 7 notes.txt" beside the picked item. The same number and source drawn
        // again overwrite the earlier file.
        const QByteArray to = folderOf(path) + "/new " + QByteArray::number(random.below(100)) + ' ' + nameOf(other).left(40);
        writeBytes(to, readBytes(other));
        return QStringLiteral("make %1").arg(QString::fromUtf8(nameOf(to)));
    }
    case 9: {
        // The header begins with a zero byte, so its length is given; taken as a C string it would
        // be empty.
        QByteArray sidecar = random.chance(60) ? QByteArray(kAppleDoubleHead, sizeof kAppleDoubleHead - 1) : QByteArray();
        const int length = random.between(0, 600);
        for (int i = 0; i < length; ++i)
            sidecar.append(static_cast<char>(random.chance(30) ? 0 : random.below(256)));
        // entries() skips names that start with "._", so no later change picks the sidecar as its
        // item.
        writeBytes(folderOf(path) + "/._" + nameOf(path), sidecar);
        return QStringLiteral("write a damaged sidecar of %1 (%2 bytes)").arg(shown).arg(sidecar.size());
    }
    case 10: {
        // One name a line, appended after the earlier ones. entries() still lists the item, so it
        // can be picked again.
        QFile hidden(textOf(folderOf(path) + "/.hidden"));
        if (hidden.open(QIODevice::Append))
            hidden.write(nameOf(path) + '\n');
        return QStringLiteral("hide %1 in its folder's list").arg(shown);
    }
    default:
        return restore();
    }
    return QStringLiteral("leave %1 alone").arg(shown);
}
