/*
 * Reads and replaces the IPTC and URL resources in the Photoshop APP13 segments of a JPEG. The
 * file is reached through a fetch callback; readLayout walks its segments, joins the Photoshop
 * payloads into one run and decodes that. Reading picks a resource out of the result, while
 * planRecordAndUrl edits the resources and describes the new file as a splice plan of copied
 * ranges and fresh bytes. writeRecordAndUrl carries such a plan out in memory.
 */
#include "formats/JpegIptc.h"

#include "formats/ByteWriter.h"
#include "formats/JpegSegments.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"
#include "formats/TembryPhotoshopClass.h"

namespace {

// Segment headers are read this much at a time: the first read usually holds several.
constexpr qint64 kHeaderWindow = 4096;

// The file's bytes through its fetch, a window at a time; anything past the end is damage.
class Reader {
public:
    Reader(const JpegIptc::Fetch& fetch, qint64 size)
        : m_fetch(fetch)
        , m_size(size)
    {
    }

    int byteAt(qint64 offset, std::uint8_t& out)
    {
        if (offset < 0 || offset >= m_size)
            return ResultCodes::kDamagedFork;
        // An empty window contains no offset, so the first call, and the next one after a failed
        // fetch, fetches again.
        if (offset < m_at || offset >= m_at + m_window.size()) {
            m_at = offset;
            if (const int err = m_fetch(offset, qMin(kHeaderWindow, m_size - offset), m_window); err != 0) {
                // m_at has already moved, so bytes left in the window would be served for the
                // wrong offsets.
                m_window.clear();
                return err;
            }
            if (m_window.isEmpty())
                return ResultCodes::kDamagedFork;   // shorter than it said
        }
        out = std::uint8_t(m_window[qsizetype(offset - m_at)]);
        return 0;
    }

    // Reads an exact range past the window. The length is compared with m_size - offset because
    // offset + length could overflow, and a fetch that returns fewer bytes counts as damage.
    int region(qint64 offset, qint64 length, QByteArray& out)
    {
        out.clear();
        if (offset < 0 || length < 0 || offset > m_size || length > m_size - offset)
            return ResultCodes::kDamagedFork;
        if (const int err = m_fetch(offset, length, out); err != 0)
            return err;
        return out.size() == length ? 0 : int(ResultCodes::kDamagedFork);
    }

    qint64 size() const { return m_size; }

private:
    // Held by reference: the callable has to outlive the Reader.
    const JpegIptc::Fetch& m_fetch;
    qint64 m_size;
    qint64 m_at = 0;
    QByteArray m_window;
};

using Segment = JpegSegments::Place;

// Where the segments ahead of the scan lie, and the resources of the Photoshop ones.
struct Layout {
    QList<Segment> segments;
    QList<Segment> photoshop;
    // Payloads without their headers, joined in file order, since a resource may begin in one
    // segment and end in the next.
    QByteArray run;
    qint64 scanAt = 0;
};

// Only APP13 payloads are read whole.
int walk(Reader& in, Layout& out)
{
    out = Layout();
    return JpegSegments::walk(in, out.scanAt, [&](const Segment& segment) {
        if (segment.marker == JpegSegments::kAPP13) {
            QByteArray data;
            if (const int err = in.region(segment.dataAt, segment.end - segment.dataAt, data); err != 0)
                return err;
            // An APP13 segment without this header is still listed in segments but not in
            // photoshop, so a write copies it through untouched.
            if (data.startsWith(PhotoshopResources::jpegHeader())) {
                out.run.append(QByteArrayView(data).sliced(PhotoshopResources::jpegHeader().size()));
                out.photoshop.append(segment);
            }
        }
        out.segments.append(segment);
        return 0;
    });
}

int readLayout(const JpegIptc::Fetch& fetch, qint64 fileSize, Layout& layout, PhotoshopResources& resources)
{
    Reader in(fetch, fileSize);
    if (const int err = walk(in, layout); err != 0)
        return err;
    return PhotoshopResources::decode(layout.run, resources);
}

// The run as Photoshop segments, split over as many as it needs.
QByteArray photoshopSegments(const QByteArray& run)
{
    const QByteArrayView header = PhotoshopResources::jpegHeader();
    // Each segment repeats the header, which leaves that much less room for the run. A run of
    // chunk + 1 bytes becomes two segments, the second with a single byte of it.
    const qsizetype chunk = JpegSegments::kLongestData - header.size();
    QByteArray out;
    ByteWriter writer(out);
    qsizetype from = 0;
    // The body runs at least once, so an empty run still gives one segment with just the header.
    do {
        const qsizetype length = qMin(chunk, run.size() - from);
        // The length field counts its own two bytes, hence the + 2.
        writer.u8(JpegSegments::kMarkerStart).u8(JpegSegments::kAPP13).u16(std::uint16_t(header.size() + length + 2));
        writer.bytes(header).bytes(QByteArrayView(run).sliced(from, length));
        from += length;
    } while (from < run.size());
    return out;
}

// Skips empty ranges, so Photoshop segments that touch leave no zero-length pieces in the plan.
void appendCopy(SplicePlan& plan, qint64 from, qint64 to)
{
    if (to > from)
        plan.push_back(SplicePiece::copy(from, to - from));
}

}

// The callable keeps the view, not the bytes, so the memory behind it must outlive the callable. A
// request past the end is shortened here; Reader::region then reports the missing bytes.
JpegIptc::Fetch JpegIptc::fetchFrom(QByteArrayView bytes)
{
    return [bytes](qint64 offset, qint64 length, QByteArray& out) {
        out.clear();
        if (offset < 0 || offset > bytes.size())
            return int(ResultCodes::kDamagedFork);
        out = bytes.sliced(qsizetype(offset), qsizetype(qMin<qint64>(length, bytes.size() - offset))).toByteArray();
        return 0;
    };
}

int JpegIptc::read(QByteArrayView jpeg, IptcRecord& out, bool& present)
{
    out = IptcRecord();
    present = false;
    QByteArray data;
    bool found = false;
    // A missing resource returns err, which is 0 here: success, with present left false.
    if (const int err = readResource(jpeg, PhotoshopResources::kIptcResource, data, found); err != 0 || !found)
        return err;
    IptcRecord record;
    if (const int err = IptcRecord::decode(data, record); err != 0)
        return err;
    out = record;
    present = true;
    return 0;
}

int JpegIptc::write(QByteArrayView jpeg, const IptcRecord& record, QByteArray& out)
{
    out.clear();
    // The URL stays as it is; an empty record drops its block, as every writer does.
    QByteArray url;
    bool found = false;
    if (const int err = readResource(jpeg, PhotoshopResources::kUrlResource, url, found); err != 0)
        return err;
    // Not passed on, since out receives a complete file in either case.
    bool changed = false;
    return writeRecordAndUrl(jpeg, record.encode(), url, out, changed);
}

int JpegIptc::readResource(QByteArrayView jpeg, std::uint16_t id, QByteArray& data, bool& found)
{
    return readResource(fetchFrom(jpeg), jpeg.size(), id, data, found);
}

int JpegIptc::readResource(const Fetch& fetch, qint64 fileSize, std::uint16_t id, QByteArray& data, bool& found)
{
    data.clear();
    found = false;
    Layout layout;
    PhotoshopResources resources;
    if (const int err = readLayout(fetch, fileSize, layout, resources); err != 0)
        return err;
    data = resources.resource(id, &found);
    return 0;
}

// out is cleared before jpeg is read, so jpeg must not be a view of out's own bytes.
int JpegIptc::writeRecordAndUrl(QByteArrayView jpeg, const QByteArray& record, const QByteArray& url,
                                QByteArray& out, bool& changed)
{
    out.clear();
    SplicePlan plan;
    if (const int err = planRecordAndUrl(fetchFrom(jpeg), jpeg.size(), record, url, plan, changed); err != 0)
        return err;
    // The plan is empty in this case and would build an empty file, so the input is copied whole.
    if (!changed) {
        out = jpeg.toByteArray();
        return 0;
    }
    out.reserve(qsizetype(splicedLength(plan)));
    for (const SplicePiece& piece : plan)
        out.append(piece.isCopy() ? jpeg.sliced(qsizetype(piece.from), qsizetype(piece.length)) : QByteArrayView(piece.bytes));
    return 0;
}

int JpegIptc::planRecordAndUrl(const Fetch& fetch, qint64 fileSize, const QByteArray& record, const QByteArray& url,
                               SplicePlan& plan, bool& changed)
{
    plan.clear();
    changed = false;
    Layout layout;
    PhotoshopResources resources;
    if (const int err = readLayout(fetch, fileSize, layout, resources); err != 0)
        return err;
    // No Photoshop segment and nothing to store: the plan stays empty and changed false. Past this
    // point changed becomes true on success, even if the new bytes equal the old.
    if (layout.photoshop.isEmpty() && record.isEmpty() && url.isEmpty())
        return 0;
    const struct {
        std::uint16_t id;
        const QByteArray& data;
    } texts[] = {{PhotoshopResources::kIptcResource, record}, {PhotoshopResources::kUrlResource, url}};
    // Empty data removes the resource instead of storing an empty one; resources with other IDs
    // stay in the set.
    for (const auto& text : texts) {
        if (text.data.isEmpty())
            resources.removeResource(text.id);
        else
            resources.setResource(text.id, text.data);
    }
    // The new segments stand where the first Photoshop segment stood, else after the leading
    // APPn segments (APP13 among them only when it is no Photoshop one).
    qint64 at = layout.scanAt;
    if (!layout.photoshop.isEmpty()) {
        at = layout.photoshop.first().start;
    } else {
        // With APP0, APP1 and then a quantisation table, the new segments go in where the table
        // starts. If no segment ends the leading group, they go in at scanAt.
        for (const Segment& segment : layout.segments) {
            if (segment.marker < JpegSegments::kAPP0 || segment.marker >= JpegSegments::kAPP13) {
                at = segment.start;
                break;
            }
        }
    }
    // A digest of the old record would tell readers the record was changed behind its back.
    QByteArray run = resources.encode();
    // Works on the joined run, so it has to come before photoshopSegments cuts that into pieces.
    if (const int err = TembryPhotoshopClass::refreshIptcDigest(run, record); err != 0)
        return err;
    appendCopy(plan, 0, at);
    plan.push_back(SplicePiece::data(photoshopSegments(run)));
    // Copies what lies between the old Photoshop segments and leaves them out. In a 1000-byte file
    // with such segments at 100 to 300 and 500 to 600, the plan is: copy 0 to 100, the new
    // segments, copy 300 to 500, copy 600 to 1000.
    qint64 from = at;
    for (const Segment& old : layout.photoshop) {
        appendCopy(plan, from, old.start);
        from = old.end;
    }
    appendCopy(plan, from, fileSize);
    changed = true;
    return 0;
}
