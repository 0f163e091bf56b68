#include "engine/render/VideoPlayer.h"

#include "engine/io/Assets.h"
#include "engine/render/VideoDecoder.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(VideoPlayer, Component);

void VideoPlayer::Describe(Schema<VideoPlayer>& schema) {
    schema.Field("clip", &VideoPlayer::Clip)
        .Field("loop", &VideoPlayer::Loop)
        .Field("play", &VideoPlayer::PlayOnEnable)
        .Handler("Play", &VideoPlayer::Play);
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnEnable() {
    if (PlayOnEnable) Play();
}

bool VideoPlayer::Prepare() {
    if (m_decoder) return true;
    try {
        m_decoder = std::make_unique<VideoDecoder>(VideoClip::FileOf(Clip));
    } catch (const std::runtime_error& error) {
        Log::Warning("{}", error.what());
        return false;
    }
    m_time = 0;
    m_frame = -1;
    if (!Target) {
        Target = Texture::Create(m_decoder->Width(), m_decoder->Height());
        if (const Ref<RawImage> image = GetComponent<RawImage>()) image->SetTexture(Target);
    }
    return true;
}

void VideoPlayer::Play() {
    m_playing = Prepare();
}

void VideoPlayer::Stop() {
    m_playing = false;
    m_decoder.reset();
}

void VideoPlayer::Update() {
    if (!m_playing) return;
    const auto due = static_cast<int64_t>(m_time * m_decoder->FramesPerSecond());
    m_time += Time::UnscaledDelta();

    const int64_t shown = m_frame;
    while (m_frame < due && m_decoder->Advance()) ++m_frame;
    if (m_frame > shown) ShowFrame();
    const bool ended = m_frame < due;
    if (shown < 0 && m_frame >= 0) OnStarted.Raise();
    if (ended && m_playing) Finish();
}

void VideoPlayer::ShowFrame() {
    if (!Target) return;
    if (m_picture.width != Target->Width() || m_picture.height != Target->Height()) {
        m_picture = Picture(Target->Width(), Target->Height());
    }
    m_decoder->CopyFrame(m_picture);
    Target->Write(0, 0, m_picture.width, m_picture.height, m_picture.pixels.data(), m_picture.width * 4);
}

void VideoPlayer::Finish() {
    const bool again = Loop && m_frame >= 0;
    Stop();
    if (again) Play();
    OnFinished.Raise();
}
