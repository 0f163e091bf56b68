#include "engine/render/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <fmt/format.h>

#include <stdexcept>

#include "engine/render/Picture.h"

struct VideoDecoder::State {
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_frame_free(&incoming);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    AVFrame* incoming = av_frame_alloc();  // Apart from `frame`, since a failed read wipes its target.
    SwsContext* scaler = nullptr;
    int stream = -1;
};

VideoDecoder::VideoDecoder(const std::filesystem::path& file) : m_state(std::make_unique<State>()) {
    const auto check = [&](int result) {
        if (result >= 0) return result;
        char reason[AV_ERROR_MAX_STRING_SIZE] = "";
        av_strerror(result, reason, sizeof reason);
        throw std::runtime_error(fmt::format("The video {} cannot be played: {}", file.string(), reason));
    };
    av_log_set_level(AV_LOG_QUIET);
    State& state = *m_state;
    check(avformat_open_input(&state.format, ("file:" + file.string()).c_str(), nullptr, nullptr));
    check(avformat_find_stream_info(state.format, nullptr));
    const AVCodec* decoder = nullptr;
    state.stream = check(av_find_best_stream(state.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0));
    state.codec = avcodec_alloc_context3(decoder);
    check(avcodec_parameters_to_context(state.codec, state.format->streams[state.stream]->codecpar));
    check(avcodec_open2(state.codec, decoder, nullptr));
    if (Width() <= 0 || Height() <= 0) check(AVERROR_INVALIDDATA);
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const {
    return m_state->codec->width;
}

int VideoDecoder::Height() const {
    return m_state->codec->height;
}

double VideoDecoder::FramesPerSecond() const {
    const AVRational rate = av_guess_frame_rate(m_state->format, m_state->format->streams[m_state->stream], nullptr);
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30;
}

bool VideoDecoder::Advance() {
    State& state = *m_state;
    int result = 0;
    while ((result = avcodec_receive_frame(state.codec, state.incoming)) == AVERROR(EAGAIN)) {
        if (av_read_frame(state.format, state.packet) < 0) {
            // An empty packet asks for the frames that the decoder still holds back.
            if (avcodec_send_packet(state.codec, nullptr) < 0) return false;
            continue;
        }
        if (state.packet->stream_index == state.stream) avcodec_send_packet(state.codec, state.packet);
        av_packet_unref(state.packet);
    }
    if (result >= 0) std::swap(state.frame, state.incoming);
    return result >= 0;
}

void VideoDecoder::CopyFrame(Picture& picture) {
    State& state = *m_state;
    const AVFrame& frame = *state.frame;
    if (!frame.data[0]) return;
    state.scaler =
        sws_getCachedContext(state.scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                             picture.width, picture.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!state.scaler) return;

    // The scaler works in blocks of pixels, and may write the last block of a row in full.
    constexpr std::size_t kSlack = 64;
    const std::size_t count = picture.pixels.size();
    picture.pixels.resize(count + kSlack);
    std::uint8_t* planes[4] = {reinterpret_cast<std::uint8_t*>(picture.pixels.data())};
    const int pitches[4] = {picture.width * 4};
    sws_scale(state.scaler, frame.data, frame.linesize, 0, frame.height, planes, pitches);
    picture.pixels.resize(count);
}
