#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/ui/media/nvImageURL.h"

/// For the gallery: shows a packaged picture that travels over HTTP from the game's server. It draws the picture,
/// hands it to the server as a thumbnail, and then, again and again, hides the image behind the placeholder, waits
/// `delay` seconds and lets the image's `nvImageURL` fetch it back. The placeholder stays until the picture has come.
class ServedPictureSample : public Component {
public:
    static void Describe(Schema<ServedPictureSample>& schema) {
        schema.Field("picture", &ServedPictureSample::m_picture)
            .Field("image", &ServedPictureSample::m_image)
            .Field("placeholder", &ServedPictureSample::m_placeholder)
            .Field("delay", &ServedPictureSample::m_delay)
            .Field("period", &ServedPictureSample::m_period);
    }

private:
    static constexpr const char* kTable = "gallery";

    void Start() override {
        Wait();
        // Not at once: the page has yet to be laid out and drawn.
        Invoke(0.1f, [this] { Upload(); });
    }

    void Upload() {
        const SpritePtr sprite = Sprite::Find(m_picture);
        if (!sprite) return Log::Warning("The gallery has no picture {} to serve", m_picture);
        const Ref<Node> copy = Node::Create("served", GetNode());
        const Ref<Image> image = copy->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetNativeSize();
        // At twice the design size, so that it keeps the detail of the packaged pages.
        const Vec2 size = copy->Size() * 2;
        const std::optional<Picture> picture =
            Renderer::Capture(*copy, copy->LocalRect(), static_cast<int>(size.x), static_cast<int>(size.y));
        copy->DestroyNow();
        if (!picture) return Log::Warning("The gallery could not draw {} to serve it", m_picture);
        if (!nvRivetMng::inst()) return Log::Warning("The gallery has no server to fetch pictures from");

        nvRivetMng::inst()->Real_SaveThumbPng({}, kTable, m_picture, picture->EncodePng(), static_cast<int>(size.x),
                                              Owned(this, [this](const std::any&, const HttpReply& reply) {
                                                  if (!reply) return Log::Warning("The server took no thumbnail");
                                                  InvokeRepeating("Round", 0, m_period, [this] { Fetch(); });
                                              }));
    }

    void Fetch() {
        Wait();
        Invoke("Fetch", m_delay, [this] {
            const nvRivetMng& server = *nvRivetMng::inst();
            const std::string address = server.ServerUrl + "real_array.php?act=thumbpng&gid=" + server.AppID +
                                        "&bid=" + kTable + "&id=" + m_picture;
            m_image->GetComponent<nvImageURL>()->Get(address,
                                                     Owned(this, [this](const std::any&, const SpritePtr& sprite) {
                                                         if (sprite) Show();
                                                     }));
        });
    }

    void Wait() {
        m_image->SetAlpha(0);
        m_placeholder->SetActive(true);
    }

    void Show() {
        m_image->SetAlpha(1);
        m_placeholder->SetActive(false);
    }

    std::string m_picture;
    Ref<Image> m_image;
    Ref<Node> m_placeholder;
    float m_delay = 1;
    float m_period = 3;
};

REGISTER_COMPONENT(ServedPictureSample, Component);
