#include "framework/ui/media/nvMP4Player.h"

#include "engine/render/VideoPlayer.h"
#include "engine/ui/RawImage.h"

REGISTER_COMPONENT(nvMP4Player, Component);

void nvMP4Player::Describe(Schema<nvMP4Player>& schema) {
    schema.Field("Size", &nvMP4Player::Size)
        .Field("ClipSource", &nvMP4Player::ClipSource)
        .Field("OnVideoComplete", &nvMP4Player::OnVideoComplete)
        .Handler("OnComplete", &nvMP4Player::OnComplete);
}

void nvMP4Player::OnEnable() {
    if (!m_videoPlayer) Create();
    m_videoPlayer->Play();
}

void nvMP4Player::Create() {
    const Ref<RawImage> image = GetNode()->GetOrAddComponent<RawImage>();
    m_videoPlayer = GetNode()->GetOrAddComponent<VideoPlayer>();
    if (!image->GetTexture() && Size.x >= 1 && Size.y >= 1) {
        m_videoPlayer->Target = Texture::Create(static_cast<int>(Size.x), static_cast<int>(Size.y));
        image->SetTexture(m_videoPlayer->Target);
    }
    m_videoPlayer->Clip = ClipSource;
    m_videoPlayer->Loop = false;
    m_videoPlayer->OnFinished.Subscribe(this, [this] { OnVideoComplete.Invoke(); });
}

void nvMP4Player::OnComplete() {
    Log::Info("OnVideoComplete!!!!!");
}
