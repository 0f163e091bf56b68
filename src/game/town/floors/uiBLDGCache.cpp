#include "game/town/floors/uiBLDGCache.h"

#include "engine/animation/Rig.h"
#include "engine/core/Log.h"
#include "engine/render/Picture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "framework/foundation/files/nvStorage.h"
#include "framework/foundation/nvTransform.h"
#include "game/shell/Main/Main.h"
#include "game/town/floors/StillFloor.h"
#include "game/town/floors/btnMake.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(cacheBLDGThumb, Component);
REGISTER_COMPONENT(cacheBLDGBG, Component);
REGISTER_COMPONENT(uiBLDGCache, Component);

void uiBLDGCache::Describe(Schema<uiBLDGCache>& schema) {
    schema.Field("CacheDir", &uiBLDGCache::CacheDir).Field("CacheFile", &uiBLDGCache::CacheFile);
}

void uiBLDGCache::onCreate() {
    m_bBLDGCache = Main::RvBool("bldg_cache");
    if (!m_bBLDGCache) return;
    m_jsonData = Json::Parse(nvStorage::LoadFile(getPath(CacheFile)).value_or("{}"));
    const std::string code = Main::RvString("bldg_code");
    if (!m_jsonData.Has("bldg") || m_jsonData["bldg"].AsString() != code) m_jsonData = Json::Object({{"bldg", code}});
}

void uiBLDGCache::LoadBLDG(const std::string& floor) {
    if (!m_hashFloor.insert(floor).second) return;
    if (!std::exchange(m_bCreate, true)) onCreate();
    if (!m_bBLDGCache) return;
    m_queueList.push_back(floor);
    if (!m_corCacheBLDG) m_corCacheBLDG = StartRoutine(CacheBLDGCoroutine());
}

// Leaving the town interrupts the work.
void uiBLDGCache::OnEnable() {
    if (!m_queueList.empty()) m_corCacheBLDG = StartRoutine(CacheBLDGCoroutine());
}

Routine uiBLDGCache::CacheBLDGCoroutine() {
    while (!m_queueList.empty()) {
        const std::string floor = m_queueList.front();
        m_queueList.pop_front();
        cacheBLDG(floor);
        co_await NextFrame();
    }
    Log::Debug("Save!!!!");
    nvStorage::SaveFile(getPath(CacheFile), m_jsonData.ToString());
}

void uiBLDGCache::cacheBLDG(const std::string& floor) {
    const Ref<Node> live = Main::LobbyUI()->GetShopNo(floor);
    if (!live) return;
    std::optional<Picture> picture = LoadPicture(floor);
    if (!picture) picture = captureTexture(floor);
    if (picture) addImage(*live, *picture, {m_jsonData[floor][0].AsFloat(), m_jsonData[floor][1].AsFloat()});
}

std::optional<Picture> uiBLDGCache::LoadPicture(const std::string& floor) const {
    if (!m_jsonData.Has(floor)) return std::nullopt;
    const std::optional<std::string> bytes = nvStorage::LoadBinary(getPath(floor + ".png"));
    return bytes ? Picture::Decode(*bytes) : std::nullopt;
}

std::optional<Picture> uiBLDGCache::captureTexture(const std::string& floor) {
    const Ref<Node> copy = CopyStillFloor(floor, GetNode());
    copy->SetPivot({0, 0});
    const std::optional<Rect> area = findCaptureArea(*copy);
    std::optional<Picture> picture;
    if (area) {
        Log::Debug("area to capture (in canvas units): position ({}, {}), size {} x {}", area->x, area->y, area->width,
                   area->height);
        picture = Renderer::Capture(*copy, *area, static_cast<int>(area->width), static_cast<int>(area->height));
    }
    if (picture) {
        nvStorage::SaveBinary(getPath(floor + ".png"), picture->EncodePng());
        Json entry = Json::Array();
        for (const float value : {area->x, area->y, area->width, area->height, copy->Size().x, copy->Size().y})
            entry.Add(static_cast<int>(value));
        m_jsonData.Set(floor, entry);
    } else {
        Log::Warning("No picture could be made of floor {}", floor);
    }
    copy->DestroyNow();
    return picture;
}

std::optional<Rect> uiBLDGCache::findCaptureArea(const Node& floor) {
    const Affine toFloor = floor.ToCanvas().Inverse();
    std::optional<Rect> area;
    for (const Ref<Image>& image : floor.GetComponentsInChildren<Image>()) {
        const Rect box = (toFloor * image->GetNode()->ToCanvas()).Bounds(image->GetNode()->LocalRect());
        const Rect known = area.value_or(box);
        area = Rect::FromCorners({std::min(known.x, box.x), std::min(known.y, box.y)},
                                 {std::max(known.Max().x, box.Max().x), std::max(known.Max().y, box.Max().y)});
    }
    return area;
}

void uiBLDGCache::addImage(Node& floor, const Picture& picture, Vec2 offset) {
    const auto marker = floor.GetComponentInChildren<cacheBLDGThumb>(Inactive::Include);
    const Ref<Node> holder = marker ? Ref<Node>(marker->GetNode()) : Node::Create("ThumbShop", &floor);
    if (!marker) holder->SetAsFirstSibling();
    const Ref<Image> image = holder->GetOrAddComponent<Image>();
    image->SetSprite(Sprite::Create(Texture::FromPicture(picture), {0, 0}));
    image->SetRaycastTarget(false);
    holder->SetAnchors({}, {});
    holder->SetPivot({});
    holder->SetAnchoredPosition(offset);
    image->SetNativeSize();

    // What stands in front of the manager stays, or the manager would stand on the counter.
    for (Node* part : floor.Children()) {
        if (part->GetComponent<Rig>()) break;
        if (part->GetComponent<btnMake>()) part->Destroy();
    }
    nvTransform::AllDestroyComponents<cacheBLDGBG>(&floor);
}
