#include "multimedia/JpegLosslessTransform.h"

#include "formats/ExifOrientation.h"
#include "formats/ResultCodes.h"
#include "processes/DescriptorProcess.h"
#include "items/FileReplacement.h"
#include "items/FileWrites.h"
#include "items/ItemSnapshot.h"
#include "items/NativePaths.h"
#include "items/TemporaryFileJournal.h"
#include "multimedia/JpegTransformModule.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor on every way out.
struct JpegFileDescriptor {
    int fd = -1;
    ~JpegFileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The whole file behind fd, from its start.
int readJpegFile(int fd, QByteArray& bytes)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return ResultCodes::fromErrno(errno);
    bytes.resize(static_cast<qsizetype>(status.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ResultCodes::fromErrno(errno);
        if (n == 0)
            break;   // shrunk since fstat
        done += n;
    }
    bytes.truncate(done);
    return 0;
}

// The EXIF block kept from the input still tells how to turn the old pixels: turned, flipped
// or transposed, the new pixels need no more turning, so its orientation says upright. The
// block lies in the file's first segments, one APP1 at most 64 KB long.
int uprightOrientation(int fd)
{
    constexpr qsizetype kHead = qsizetype(160) * 1024;
    QByteArray head(kHead, '\0');
    qsizetype done = 0;
    while (done < head.size()) {
        const ssize_t n = ::pread(fd, head.data() + done, static_cast<size_t>(head.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ResultCodes::fromErrno(errno);
        if (n == 0)
            break;
        done += n;
    }
    head.truncate(done);
    ExifOrientation::Place place;
    bool found = false;
    if (ExifOrientation::find(head, place, found) != 0 || !found || place.value == ExifOrientation::kUpright)
        return 0;
    char value[2];
    ExifOrientation::encode(ExifOrientation::kUpright, place.bigEndian, value);
    if (::pwrite(fd, value, 2, place.at) != 2)
        return ResultCodes::fromErrno(errno);
    return 0;
}

}

void JpegLosslessTransform::then(Orientation step)
{
    // Each orientation is a matrix on (x, y): mirrorings times the transposition. The step
    // applied after the current one multiplies from the left.
    auto matrix = [](Orientation o) {
        const int sx = o.mirrorX ? -1 : 1;
        const int sy = o.mirrorY ? -1 : 1;
        return o.transpose ? std::array<int, 4>{0, sx, sy, 0} : std::array<int, 4>{sx, 0, 0, sy};
    };
    const std::array<int, 4> a = matrix(step);
    const std::array<int, 4> b = matrix(m_orientation);
    const std::array<int, 4> m = {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3],
                                  a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]};
    if (m[0] == 0)
        m_orientation = {true, m[1] < 0, m[2] < 0};
    else
        m_orientation = {false, m[0] < 0, m[3] < 0};
}

void JpegLosslessTransform::Transpose(bool on)
{
    if (on)
        then({true, false, false});
}

void JpegLosslessTransform::Transverse(bool on)
{
    if (on)
        then({true, true, true});
}

void JpegLosslessTransform::Rotate90(bool on)
{
    if (on)
        then({true, true, false});
}

void JpegLosslessTransform::Rotate180(bool on)
{
    if (on)
        then({false, true, true});
}

void JpegLosslessTransform::Rotate270(bool on)
{
    if (on)
        then({true, false, true});
}

void JpegLosslessTransform::MirrorHorizonal(bool on)
{
    if (on)
        then({false, true, false});
}

void JpegLosslessTransform::MirrorVertical(bool on)
{
    if (on)
        then({false, false, true});
}

JpegTransformRequest::Turn JpegLosslessTransform::turn() const
{
    const Orientation& o = m_orientation;
    using R = JpegTransformRequest;
    if (!o.transpose)
        return o.mirrorX ? (o.mirrorY ? R::kRotate180 : R::kMirrorHorizontal)
                         : (o.mirrorY ? R::kMirrorVertical : R::kNone);
    return o.mirrorX ? (o.mirrorY ? R::kTransverse : R::kRotate90) : (o.mirrorY ? R::kRotate270 : R::kTranspose);
}

int JpegLosslessTransform::transformBytes(const QByteArray& jpeg, QByteArray& out, QString& message) const
{
    const JpegTransformModuleApi* module = JpegTransformModule::api();
    if (module == nullptr) {
        message = QStringLiteral("%1 could not be loaded").arg(QLatin1String(JpegTransformModule::kFileName));
        return ResultCodes::kUnimplemented;
    }
    JpegTransformRequest request;
    request.turn = turn();
    request.copy = m_copyOption == kCopyNone       ? JpegTransformRequest::kCopyNone
                   : m_copyOption == kCopyComments ? JpegTransformRequest::kCopyComments
                                                   : JpegTransformRequest::kCopyAll;
    request.trim = m_trim;
    request.grayscale = m_grayscale;
    request.progressive = m_progressive;
    request.optimize = m_optimize;
    return module->transform(jpeg, request, out, message) ? 0 : kNotTransformed;
}

QList<QByteArray> JpegLosslessTransform::jpegtranArguments() const
{
    QList<QByteArray> arguments = {"-copy", m_copyOption == kCopyNone       ? "none"
                                            : m_copyOption == kCopyComments ? "comments"
                                                                            : "all"};
    if (m_optimize)
        arguments << "-optimize";
    if (m_progressive)
        arguments << "-progressive";
    if (m_grayscale)
        arguments << "-grayscale";
    if (m_trim)
        arguments << "-trim";
    switch (turn()) {
    case JpegTransformRequest::kMirrorHorizontal: arguments << "-flip" << "horizontal"; break;
    case JpegTransformRequest::kMirrorVertical: arguments << "-flip" << "vertical"; break;
    case JpegTransformRequest::kTranspose: arguments << "-transpose"; break;
    case JpegTransformRequest::kTransverse: arguments << "-transverse"; break;
    case JpegTransformRequest::kRotate90: arguments << "-rotate" << "90"; break;
    case JpegTransformRequest::kRotate180: arguments << "-rotate" << "180"; break;
    case JpegTransformRequest::kRotate270: arguments << "-rotate" << "270"; break;
    case JpegTransformRequest::kNone: break;
    }
    return arguments;
}

int JpegLosslessTransform::runJpegtran(int inputFd, int outputFd, bool& ran)
{
    // The file travels on standard input and output: no path reaches its argument list.
    ran = false;
    if (m_jpegtran.isEmpty() || !m_jpegtran.startsWith('/') || ::access(m_jpegtran.constData(), X_OK) != 0)
        return 0;
    const DescriptorProcess::Result result =
        DescriptorProcess::run(m_jpegtran, jpegtranArguments(), inputFd, outputFd);
    if (!result.started)
        return 0;
    ran = true;
    // Status 2 is a warning: damaged data, which a rewritten file would lose for good.
    if (result.exited && result.exitCode == 0)
        return 0;
    m_message = QString::fromLocal8Bit(result.err).trimmed();
    if (m_message.isEmpty())
        m_message = result.exited ? QStringLiteral("jpegtran ended with status %1").arg(result.exitCode)
                                  : QStringLiteral("jpegtran was stopped");
    return kNotTransformed;
}

int JpegLosslessTransform::transformHere(int inputFd, int outputFd)
{
    QByteArray jpeg;
    if (const int error = readJpegFile(inputFd, jpeg); error != 0)
        return error;
    QByteArray result;
    if (const int error = transformBytes(jpeg, result, m_message); error != 0)
        return error;
    return FileWrites::writeAll(outputFd, result);
}

int JpegLosslessTransform::writeOutput(int inputFd, unsigned mode)
{
    const ItemSnapshot::AfterWrite afterWrite(m_output);
    const QByteArray folder = NativePaths::folderOf(m_output);
    JpegFileDescriptor file;
    // Unnamed until whole and synced: a crash while writing leaves nothing behind. Read as
    // well as written: its EXIF block is looked at once the data are in.
    file.fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    const bool unnamed = file.fd >= 0;
    if (!unnamed) {
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return ResultCodes::fromErrno(errno);
        // A file system without unnamed files: the name comes first, exclusively.
        file.fd = ::open(m_output.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (file.fd < 0)
            return ResultCodes::fromErrno(errno);
    }
    struct stat status {};
    int error = ::fstat(file.fd, &status) == 0 ? 0 : ResultCodes::fromErrno(errno);
    // What hinders the record (a full support folder) is what the user is told.
    bool recorded = false;
    if (error == 0 && m_journal != nullptr) {
        error = m_journal->record(m_output, status.st_dev, status.st_ino);
        recorded = error == 0;
    }
    bool named = !unnamed;
    if (error == 0) {
        bool ran = false;
        error = runJpegtran(inputFd, file.fd, ran);
        if (error == 0 && !ran)
            error = transformHere(inputFd, file.fd);
        if (error == 0 && m_copyOption == kCopyAll && turn() != JpegTransformRequest::kNone)
            error = uprightOrientation(file.fd);
    }
    if (error == 0 && m_debugLevel > 0) {
        struct stat in {};
        struct stat out {};
        if (::fstat(inputFd, &in) == 0 && ::fstat(file.fd, &out) == 0)
            std::fprintf(stderr, "jpeg transform: %lld bytes -> %lld bytes\n", static_cast<long long>(in.st_size),
                         static_cast<long long>(out.st_size));
    }
    // The new file takes the input's place: it keeps what the input had besides its data. The
    // attributes are the inode's own, so the whole inode is synced, not its data alone.
    if (error == 0)
        error = FileReplacement::keepAttributes(inputFd, m_input, file.fd);
    if (error == 0 && (::fchmod(file.fd, static_cast<mode_t>(mode)) != 0 || ::fsync(file.fd) != 0))
        error = ResultCodes::fromErrno(errno);
    if (error == 0 && unnamed) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.fd);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, m_output.constData(), AT_SYMLINK_FOLLOW) != 0)
            error = ResultCodes::fromErrno(errno);   // EEXIST: the name is somebody else's
        else
            named = true;
    }
    if (error == 0)
        return 0;
    if (named) {
        // Only the file made here: the name may have changed hands since.
        struct stat now {};
        if (::lstat(m_output.constData(), &now) == 0 && now.st_dev == status.st_dev && now.st_ino == status.st_ino)
            ::unlink(m_output.constData());
    }
    if (recorded)
        m_journal->forget(m_output);
    return error;
}

bool JpegLosslessTransform::Transform()
{
    m_error = 0;
    m_message.clear();
    if (m_input.isEmpty() || m_output.isEmpty()) {
        m_error = ResultCodes::kParamErr;
        return false;
    }
    JpegFileDescriptor input;
    m_inputStatus = {};
    struct stat& status = m_inputStatus;
    input.fd = FileReplacement::openOriginal(m_input, m_inputPicked, m_inputTarget, status, m_error);
    if (input.fd < 0)
        return false;
    if (!S_ISREG(status.st_mode)) {
        m_error = ResultCodes::kNotAFile;
        return false;
    }
    m_error = writeOutput(input.fd, status.st_mode & 07777);
    return m_error == 0;
}

bool JpegLosslessTransform::inputUnchanged() const
{
    return FileReplacement::stillLeadsTo(m_input, m_inputPicked, m_inputTarget, m_inputStatus);
}
