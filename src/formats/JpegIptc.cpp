#include "formats/JpegIptc.h"

#include "formats/JpegSegments.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include <algorithm>

namespace {

bool isPhotoshopSegment(const JpegSegments::Segment& segment)
{
    return segment.marker == JpegSegments::kAPP13 && segment.data().startsWith(PhotoshopResources::jpegHeader());
}

// The resource bytes of every Photoshop segment, in order.
QByteArray photoshopRun(const JpegSegments& jpeg)
{
    QByteArray run;
    for (const JpegSegments::Segment& segment : jpeg.segments()) {
        if (isPhotoshopSegment(segment))
            run.append(segment.data().sliced(PhotoshopResources::jpegHeader().size()));
    }
    return run;
}

// The file with its Photoshop segments replaced by run, split over as many as it needs, where
// the first of them stood (after the leading APPn segments when there was none).
QByteArray withPhotoshopRun(JpegSegments& segments, const QByteArray& run)
{
    QList<JpegSegments::Segment>& list = segments.segments();
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size();) {
        if (isPhotoshopSegment(list[i])) {
            if (at < 0)
                at = i;
            list.removeAt(i);
        } else {
            ++i;
        }
    }
    if (at < 0) {
        at = 0;
        while (at < list.size() && list[at].marker >= JpegSegments::kAPP0 && list[at].marker < JpegSegments::kAPP13)
            ++at;
    }
    const QByteArrayView header = PhotoshopResources::jpegHeader();
    const qsizetype chunk = JpegSegments::kLongestData - header.size();
    qsizetype from = 0;
    do {
        const qsizetype length = qMin(chunk, run.size() - from);
        QByteArray data = header.toByteArray();
        data.append(QByteArrayView(run).sliced(from, length));
        list.insert(at++, JpegSegments::make(JpegSegments::kAPP13, data));
        from += length;
    } while (from < run.size());
    return segments.encode();
}

// The file's segments and the Photoshop resources their segments hold.
int decodeResources(QByteArrayView jpeg, JpegSegments& segments, PhotoshopResources& resources)
{
    if (const int err = JpegSegments::decode(jpeg, segments); err != 0)
        return err;
    return PhotoshopResources::decode(photoshopRun(segments), resources);
}

}

int JpegIptc::read(QByteArrayView jpeg, IptcRecord& out, bool& present)
{
    out = IptcRecord();
    present = false;
    QByteArray data;
    bool found = false;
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
    bool changed = false;
    return writeRecordAndUrl(jpeg, record.encode(), url, out, changed);
}

int JpegIptc::readResource(QByteArrayView jpeg, std::uint16_t id, QByteArray& data, bool& found)
{
    data.clear();
    found = false;
    JpegSegments segments;
    PhotoshopResources resources;
    if (const int err = decodeResources(jpeg, segments, resources); err != 0)
        return err;
    data = resources.resource(id, &found);
    return 0;
}

int JpegIptc::writeRecordAndUrl(QByteArrayView jpeg, const QByteArray& record, const QByteArray& url,
                                QByteArray& out, bool& changed)
{
    out.clear();
    changed = false;
    JpegSegments segments;
    if (const int err = JpegSegments::decode(jpeg, segments); err != 0)
        return err;
    const bool hasPhotoshop = std::any_of(segments.segments().cbegin(), segments.segments().cend(), isPhotoshopSegment);
    if (!hasPhotoshop && record.isEmpty() && url.isEmpty()) {
        out = jpeg.toByteArray();
        return 0;
    }
    PhotoshopResources resources;
    if (const int err = PhotoshopResources::decode(photoshopRun(segments), resources); err != 0)
        return err;
    const struct {
        std::uint16_t id;
        const QByteArray& data;
    } texts[] = {{PhotoshopResources::kIptcResource, record}, {PhotoshopResources::kUrlResource, url}};
    for (const auto& text : texts) {
        if (text.data.isEmpty())
            resources.removeResource(text.id);
        else
            resources.setResource(text.id, text.data);
    }
    out = withPhotoshopRun(segments, resources.encode());
    changed = true;
    return 0;
}
