#include "Encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>

namespace content {
namespace {

/// From 1, the finest, to 31.
constexpr int Quantiser = 3;

void Check(int result) {
    if (result >= 0) return;
    char reason[AV_ERROR_MAX_STRING_SIZE] = "";
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(std::string("cannot encode the video: ") + reason);
}

struct Encoder {
    ~Encoder() {
        if (format && format->pb) Close();
        sws_freeContext(converter);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_free_context(format);
    }

    void Open(int width, int height, int framesPerSecond) {
        Check(avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr));
        codec->width = frame->width = width;
        codec->height = frame->height = height;
        frame->format = codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->time_base = {1, framesPerSecond};
        codec->gop_size = framesPerSecond;
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER | AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
        frame->quality = codec->global_quality = Quantiser * FF_QP2LAMBDA;
        Check(avcodec_open2(codec, nullptr, nullptr));
        Check(av_frame_get_buffer(frame, 0));
        converter = sws_getContext(width, height, AV_PIX_FMT_RGB32, width, height, codec->pix_fmt, SWS_BILINEAR,
                                   nullptr, nullptr, nullptr);

        stream = avformat_new_stream(format, nullptr);
        stream->time_base = codec->time_base;
        Check(avcodec_parameters_from_context(stream->codecpar, codec));
        Check(avio_open_dyn_buf(&format->pb));
        Check(avformat_write_header(format, nullptr));
    }

    void Add(const std::uint32_t* pixels, int number) {
        const std::uint8_t* planes[4] = {reinterpret_cast<const std::uint8_t*>(pixels)};
        const int pitches[4] = {frame->width * 4};
        Check(av_frame_make_writable(frame));
        sws_scale(converter, planes, pitches, 0, frame->height, frame->data, frame->linesize);
        frame->pts = number;
        Send(frame);
    }

    /// Null flushes.
    void Send(const AVFrame* picture) {
        Check(avcodec_send_frame(codec, picture));
        while (avcodec_receive_packet(codec, packet) == 0) {
            packet->duration = 1;
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            Check(av_interleaved_write_frame(format, packet));
        }
    }

    std::string Close() {
        std::uint8_t* buffer = nullptr;
        const int size = avio_close_dyn_buf(format->pb, &buffer);
        format->pb = nullptr;
        std::string bytes(reinterpret_cast<const char*>(buffer), size);
        av_free(buffer);
        return bytes;
    }

    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    // The one encoder that every build of FFmpeg has.
    AVCodecContext* codec = avcodec_alloc_context3(avcodec_find_encoder(AV_CODEC_ID_MPEG4));
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* converter = nullptr;
};

}  // namespace

std::string EncodeVideo(int width, int height, int framesPerSecond, int frames,
                        const std::function<const std::uint32_t*(int)>& frame) {
    Encoder encoder;
    encoder.Open(width, height, framesPerSecond);
    for (int number = 0; number < frames; ++number) encoder.Add(frame(number), number);
    encoder.Send(nullptr);
    Check(av_write_trailer(encoder.format));
    return encoder.Close();
}

}  // namespace content
