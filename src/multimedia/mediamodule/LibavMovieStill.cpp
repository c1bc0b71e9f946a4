/*
 * Opens a movie with the FFmpeg libraries and takes single pictures out of it at given times.
 * openMovie() reads the container and notes size and duration; the decoder is opened by the first
 * frameAt() that needs it and then kept. Each frameAt() seeks, flushes the decoder, decodes
 * forward to the moment and scales the result. Calls share the file position and decoder state, so
 * they must not overlap on one object. Failures come back as a null pointer or null image.
 */
#include "multimedia/mediamodule/MediaModuleParts.h"

#include "multimedia/MediaModule.h"
#include "multimedia/MovieStill.h"

#include <cmath>

#include <sys/stat.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace MovieStillLibav {

// The libav functions set the pointer whose address they get to null; here that is the deleter's
// own copy.
struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecCloser {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScalerFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;

}

using namespace MovieStillLibav;

namespace {

// Members are destroyed in reverse order, so the decoder goes before the container.
struct Context {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    // Index of the picture stream; -1 for a file with sound only, for which frameAt() returns a
    // null image.
    int video = -1;
};

class LibavMovieStill : public MovieStillSource {
public:
    LibavMovieStill(std::unique_ptr<Context> context, QSize size, double duration)
        : m_context(std::move(context)), m_size(size), m_duration(duration)
    {
    }
    QSize size() const override { return m_size; }
    double duration() const override { return m_duration; }
    QImage frameAt(double seconds, QSize target) override;

private:
    bool openDecoder();

    std::unique_ptr<Context> m_context;
    QSize m_size;
    double m_duration = 0.0;
};

}

std::unique_ptr<MovieStillSource> MediaModuleParts::openMovie(const QByteArray& nativePath)
{
    // A FIFO or device named like a movie would hold the reader until someone writes to it.
    struct stat status {};
    if (nativePath.isEmpty() || ::stat(nativePath.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, nativePath.constData(), nullptr, nullptr) < 0)
        return nullptr;
    auto context = std::make_unique<Context>();
    // From here on every return closes the file; a failed open above has already freed its
    // context.
    context->format.reset(raw);
    if (avformat_find_stream_info(raw, nullptr) < 0)
        return nullptr;
    const int video = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    // A cover picture attached to a sound file is no movie picture.
    const bool hasPicture = video >= 0 && !(raw->streams[video]->disposition & AV_DISPOSITION_ATTACHED_PIC);
    // Sound alone is enough, as its duration is still of use; size then stays empty.
    if (!hasPicture && audio < 0)
        return nullptr;
    QSize size;
    if (hasPicture) {
        const AVCodecParameters* parameters = raw->streams[video]->codecpar;
        size = QSize(std::max(parameters->width, 0), std::max(parameters->height, 0));
        context->video = video;
    }
    // The container counts in units of 1 / AV_TIME_BASE, a millionth of a second: 90500000 gives
    // 90.5. An unknown duration stays 0.
    double duration = 0.0;
    if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0)
        duration = double(raw->duration) / AV_TIME_BASE;
    return std::make_unique<LibavMovieStill>(std::move(context), size, duration);
}

// Opens the decoder once. It is stored only after avcodec_open2() succeeds, so a failed attempt
// leaves nothing behind and the next call tries again. The stream index must be valid, which
// frameAt() checks first.
bool LibavMovieStill::openDecoder()
{
    if (m_context->codec)
        return true;
    const AVStream* stream = m_context->format->streams[m_context->video];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return false;
    std::unique_ptr<AVCodecContext, CodecCloser> codec(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), stream->codecpar) < 0)
        return false;
    if (avcodec_open2(codec.get(), decoder, nullptr) < 0)
        return false;
    m_context->codec = std::move(codec);
    return true;
}

// Gives the first picture at or past seconds, or the last one decoded when the movie ends sooner.
// An empty target means the movie's own size; a target of other proportions stretches the picture.
QImage LibavMovieStill::frameAt(double seconds, QSize target)
{
    // The movie's own size must fit the budget even for a small target, because the decoder works
    // at full size.
    if (m_context->video < 0 || !MovieStill::withinAllocationBudget(m_size))
        return {};
    if (target.isEmpty())
        target = m_size;
    if (!MovieStill::withinAllocationBudget(target) || !openDecoder())
        return {};
    AVFormatContext* format = m_context->format.get();
    AVCodecContext* codec = m_context->codec.get();
    const AVStream* stream = format->streams[m_context->video];

    const double base = av_q2d(stream->time_base);
    if (base <= 0.0)
        return {};
    // Seconds become ticks of the stream: at a time base of 1/90000, 2.5 s is 225000. The start
    // time is added because a stream's clock need not begin at zero.
    int64_t wanted = std::llround(std::max(seconds, 0.0) / base);
    if (stream->start_time != AV_NOPTS_VALUE)
        wanted += stream->start_time;
    // From the key picture at or before the moment, decoding on to it.
    if (av_seek_frame(format, m_context->video, wanted, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(format, m_context->video, 0, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY);
    // Pictures left from the previous call would otherwise be taken for the new moment, and a
    // decoder drained to the end would accept no more packets.
    avcodec_flush_buffers(codec);

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    FramePtr kept(av_frame_alloc());
    if (!packet || !frame || !kept)
        return {};
    bool haveKept = false;
    bool reached = false;
    // Takes every picture the decoder has ready; true once one stands at or past the moment.
    const auto drain = [&] {
        while (avcodec_receive_frame(codec, frame.get()) == 0) {
            // kept is emptied first because av_frame_move_ref() does not free what its target
            // holds; frame comes back blank for the next picture.
            av_frame_unref(kept.get());
            av_frame_move_ref(kept.get(), frame.get());
            haveKept = true;
            const int64_t at = kept->best_effort_timestamp;
            // With wanted at 225000, pictures at 219600 and 223200 are passed over and 226800 ends
            // the search. A picture without a timestamp cannot be compared and is taken as it is.
            if (at == AV_NOPTS_VALUE || at >= wanted)
                return true;
        }
        return false;
    };
    bool ended = false;
    while (!reached && !ended) {
        if (av_read_frame(format, packet.get()) < 0) {
            ended = true;
            // A null packet starts draining, which brings out the pictures the decoder held back
            // for reordering.
            avcodec_send_packet(codec, nullptr);
            reached = drain();
            break;
        }
        // drain() empties the decoder after each packet, so the next one is not refused for lack
        // of room. A packet the decoder rejects is passed over and reading goes on.
        if (packet->stream_index == m_context->video && avcodec_send_packet(codec, packet.get()) >= 0)
            reached = drain();
        av_packet_unref(packet.get());
    }
    if (!haveKept || kept->width <= 0 || kept->height <= 0)
        return {};

    QImage image(target, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Source size and pixel format come from the decoded frame, since they can differ from what
    // the container states.
    std::unique_ptr<SwsContext, ScalerFreer> scaler(
        sws_getContext(kept->width, kept->height, AVPixelFormat(kept->format), target.width(), target.height(), AV_PIX_FMT_RGB32,
                       SWS_BICUBIC, nullptr, nullptr, nullptr));
    if (!scaler)
        return {};
    // RGB32 is one packed plane, so only the first entries are used; the stride carries any
    // padding QImage puts after a row.
    uint8_t* planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    // sws_scale() returns the number of rows written, so zero is a failure too.
    if (sws_scale(scaler.get(), kept->data, kept->linesize, 0, kept->height, planes, strides) <= 0)
        return {};
    return image;
}
