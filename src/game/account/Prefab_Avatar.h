#pragma once

#include <string>

#include "engine/scene/Component.h"

/// A ranking avatar: of each of its four lists (backdrops, characters, frames, emotions) only the child named after
/// the avatar text's part shows. The text is four parts joined by "|".
class Prefab_Avatar : public Component {
public:
    static void Describe(Schema<Prefab_Avatar>& schema);
    static constexpr const char* kDefault = "brown|001|yellow| ";

    /// A text of fewer than four parts changes nothing.
    void Set(const std::string& avatar);
    /// The text, or the default when it has fewer than four parts.
    static std::string OrDefault(const std::string& avatar);

protected:
    void Start() override;

private:
    void OnClickEditProfile();

    /// Follows choices that are not confirmed yet, as a preview.
    bool IsPreview = false;
    /// Follows the player's own avatar.
    bool IsOnChangeAvata = false;
    Ref<Node> BGList, CharList, FrameList, EmotionList;
};
