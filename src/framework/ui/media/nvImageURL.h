#pragma once

#include <any>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class Image;
struct HttpResponse;

/// Shows a picture from a web address on an image. A copy is kept on the device and shown when the server says that
/// nothing has changed, or cannot be reached.
class nvImageURL : public Component {
public:
    /// Gets the caller's `obj`, and no sprite when there is nothing to show.
    using Callback = std::function<void(const std::any& obj, SpritePtr sprite)>;

    static void Describe(Schema<nvImageURL>& schema);

    /// A picture already seen in this run shows at once, and is then checked like any other. Does nothing, and never
    /// calls back, while the node is not active.
    void Get(const std::string& sURL, Callback onRecv = {}, std::any obj = {});

    static std::filesystem::path getStoragePath(const std::string& sFileName);
    /// Named by a digest, so that no address can lead out of the cache folder or be too long for it.
    static std::filesystem::path getCacheFile(const std::string& sURL);
    /// Null unless the bytes are a picture.
    static SpritePtr newSprite(std::string_view byteData);

private:
    void Start() override;
    Routine _getHTTP(std::string sURL, Callback onRecv, std::any obj);
    SpritePtr OnRecvImageDownload(const std::string& sURL, const HttpResponse& reply);

    Ref<Image> m_image;
    /// Fetched at the start, if the screen file gives one.
    std::string URL;
};
