#include "Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <utility>

#include "../Build.h"

namespace content {
namespace {

template <class T>
auto Own(T* object, void (*release)(T**)) {
    if (!object) throw std::runtime_error("the video encoder cannot start");
    const auto deleter = [release](T* owned) { release(&owned); };
    return std::shared_ptr<T>(object, deleter);
}

void Check(int result) {
    if (result >= 0) return;
    char text[AV_ERROR_MAX_STRING_SIZE];
    throw std::runtime_error(std::string("cannot encode video: ") + av_make_error_string(text, sizeof text, result));
}

constexpr int Quality = FF_QP2LAMBDA * 3;

std::shared_ptr<AVFrame> ToFrame(const Picture& picture, int number) {
    const auto frame = Own(av_frame_alloc(), av_frame_free);
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = picture.Width();
    frame->height = picture.Height();
    frame->pts = number;
    frame->quality = Quality;
    Check(av_frame_get_buffer(frame.get(), 0));

    SwsContext* converter = sws_getContext(frame->width, frame->height, AV_PIX_FMT_RGB32, frame->width, frame->height,
                                           AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
    const std::uint8_t* planes[4] = {reinterpret_cast<const std::uint8_t*>(picture.Pixels())};
    const int strides[4] = {frame->width * 4};
    sws_scale(converter, planes, strides, 0, frame->height, frame->data, frame->linesize);
    sws_freeContext(converter);
    return frame;
}

/// Writes to memory, in the fragmented form of MP4, which never seeks back.
class Mp4Writer {
public:
    Mp4Writer(int width, int height, int framesPerSecond) {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
        encoder = Own(avcodec_alloc_context3(codec), avcodec_free_context);
        encoder->width = width;
        encoder->height = height;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        encoder->time_base = {1, framesPerSecond};
        encoder->gop_size = framesPerSecond * 2;
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = Quality;
        Check(avcodec_open2(encoder.get(), codec, nullptr));

        AVFormatContext* opened = nullptr;
        Check(avformat_alloc_output_context2(&opened, nullptr, "mp4", nullptr));
        file.reset(opened, [](AVFormatContext* context) {
            TakeBytes(*context);
            avformat_free_context(context);
        });
        Check(av_opt_set(file->priv_data, "movflags", "frag_keyframe+empty_moov", 0));
        Check(avio_open_dyn_buf(&file->pb));
        Check(avcodec_parameters_from_context(avformat_new_stream(file.get(), nullptr)->codecpar, encoder.get()));
        Check(avformat_write_header(file.get(), nullptr));
    }

    void Add(const AVFrame* frame) {
        Check(avcodec_send_frame(encoder.get(), frame));
        const auto packet = Own(av_packet_alloc(), av_packet_free);
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
            packet->duration = 1;
            av_packet_rescale_ts(packet.get(), encoder->time_base, file->streams[0]->time_base);
            Check(av_interleaved_write_frame(file.get(), packet.get()));
        }
    }

    std::string Finish() {
        Add(nullptr);
        Check(av_write_trailer(file.get()));
        return TakeBytes(*file);
    }

private:
    static std::string TakeBytes(AVFormatContext& context) {
        if (!context.pb) return {};
        std::uint8_t* data = nullptr;
        const int size = avio_close_dyn_buf(std::exchange(context.pb, nullptr), &data);
        std::string bytes(data, data + size);
        av_free(data);
        return bytes;
    }

    std::shared_ptr<AVCodecContext> encoder;
    std::shared_ptr<AVFormatContext> file;
};

}  // namespace

std::string EncodeVideo(int width, int height, int framesPerSecond, int count,
                        const std::function<void(int, const Picture&)>& draw) {
    Mp4Writer writer(width, height, framesPerSecond);
    for (int first = 0; first < count; first += framesPerSecond) {
        std::vector<std::shared_ptr<AVFrame>> frames(std::min(framesPerSecond, count - first));
        ParallelFor(frames.size(), [&](std::size_t index) {
            const Picture picture(width, height);
            draw(first + static_cast<int>(index), picture);
            frames[index] = ToFrame(picture, first + static_cast<int>(index));
        });
        for (const auto& frame : frames) writer.Add(frame.get());
    }
    return writer.Finish();
}

}  // namespace content
