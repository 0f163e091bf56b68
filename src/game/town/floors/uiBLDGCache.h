#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Schema.h"

struct Picture;

/// Marks the node of a floor that receives its picture.
class cacheBLDGThumb : public Component {};
/// Marks a part of a floor's background that its picture replaces.
class cacheBLDGBG : public Component {};

/// Draws each finished floor once into a file, and from then on shows that picture in place of the floor's
/// decorations. The remote switch "bldg_cache" turns it on, and a new "bldg_code" has every picture made again.
class uiBLDGCache : public Component {
public:
    static void Describe(Schema<uiBLDGCache>& schema);

    /// Each floor is asked for once a run, and one is done each frame.
    void LoadBLDG(const std::string& floor);
    /// The box around the images that show, in the floor's own space. Nothing if there are none.
    static std::optional<Rect> findCaptureArea(const Node& floor);

private:
    void OnEnable() override;
    void onCreate();
    Routine CacheBLDGCoroutine();
    void cacheBLDG(const std::string& floor);
    std::optional<Picture> LoadPicture(const std::string& floor) const;
    std::optional<Picture> captureTexture(const std::string& floor);
    static void addImage(Node& floor, const Picture& picture, Vec2 offset);
    std::string getPath(const std::string& file) const { return CacheDir + "/" + file; }

    std::string CacheDir = "bldg";
    std::string CacheFile = "bldg.cache";

    /// The version code under "bldg", and for each floor [x, y, width, height, floor width, floor height].
    Json m_jsonData;
    std::deque<std::string> m_queueList;
    std::set<std::string> m_hashFloor;
    RoutineHandle m_corCacheBLDG;
    bool m_bBLDGCache = false;
    bool m_bCreate = false;
};
