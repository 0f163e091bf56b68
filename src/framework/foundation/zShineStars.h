#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

enum class Ease;
class Image;

/// Makes the stars among a node's children twinkle, each at a pace of its own.
class zShineStars : public Component {
public:
    static void Describe(Schema<zShineStars>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct StarList {
        Vec2 scale;
        Ref<Node> tf;
        Ref<Image> img;
    };

    void Twinkle(const StarList& star);
    Ease RandomEase() const;

    std::string StarName = "imgStar";
    Ref<Node> mStarGroup;
    float mMinTime = 1.2f, mMaxTime = 2.5f;
    float mMinAlpha = 0.2f, mMaxAlpha = 0.3f;
    std::vector<std::string> mEaseList{"InOutSine"};
    bool EnableRotate = true;
    bool EnableScale = true;

    bool m_found = false;
    std::vector<StarList> m_listStars;
};
