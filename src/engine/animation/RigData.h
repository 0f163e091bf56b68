#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Math.h"

/// Indices into RigData::Sprites(), and the two that are not.
inline constexpr int NoRigSprite = -1;
inline constexpr int OwnRigSprite = -2;  ///< Whatever the skin or the slot says.

/// A bone or a slot, in its rest pose.
struct RigPart {
    std::string Name;
    int Parent = -1;  ///< Always before this part in the list.
    bool IsSlot = false;

    Vec2 At{0, 0};
    float Rotation = 0;
    Vec2 Scale{1, 1};
    Color Tint{1, 1, 1, 1};
    float Alpha = 1;

    std::string Group;
    int Sprite = NoRigSprite;
    std::optional<Vec2> Size;
    std::optional<Vec2> Pivot;
    float Z = 0;
    bool Additive = false;
};

struct RigSkin {
    struct Change {
        std::string Target;  ///< A slot or a group of slots.
        int Sprite = OwnRigSprite;
        std::optional<Color> Tint;
    };

    std::string Name;
    std::vector<Change> Changes;
};

enum class RigProperty { X, Y, Rotate, Scale, ScaleX, ScaleY, Alpha, Tint, Sprite, Active, Fill };

/// The keys of one property of one part or node.
struct RigTrack {
    struct Key {
        float Time = 0;
        Color Value;                 ///< A number or a sprite's index is held in `r`.
        std::optional<Ease> Easing;  ///< Of the way to this key; none jumps.
    };

    std::string Target;
    int Part = -1;  ///< -1 in a clip.
    RigProperty Property = RigProperty::X;
    std::vector<Key> Keys;

    Color Sample(float time) const;
};

struct RigAnimation {
    struct Cue {
        float Time = 0;
        std::string Name;
        std::string Value;
    };

    float Length = 0;
    bool Loop = false;
    std::vector<RigTrack> Tracks;
    std::vector<Cue> Cues;  ///< In order of time.
};

/// A fault in a rig file.
class RigError : public std::runtime_error {
public:
    RigError(std::string file, int line, std::string problem);

    std::string File;
    int Line;
    std::string Problem;
};

/// A rig file with everything that it extends. The format is described in docs/animation.md.
class RigData {
public:
    /// Gives the text of the rig file of a name, when there is one.
    using Source = std::function<std::optional<std::string>(const std::string& name)>;

    /// An animation, and for one of the form "{skin}_open" the skin that its name chose.
    struct Match {
        const RigAnimation* Animation = nullptr;
        const RigSkin* Skin = nullptr;
    };

    /// Throws RigError.
    static std::shared_ptr<const RigData> Load(const std::string& name, const Source& source);
    /// A packaged rig, read once. Null, with a logged error, when it is missing or faulty.
    static std::shared_ptr<const RigData> Find(std::string_view name);
    static bool Exists(std::string_view name);

    const std::string& Name() const { return m_name; }
    /// The first is the bone "root".
    const std::vector<RigPart>& Parts() const { return m_parts; }
    /// The slots, from back to front.
    const std::vector<int>& DrawOrder() const { return m_drawOrder; }
    const std::vector<std::string>& Sprites() const { return m_sprites; }
    const std::vector<RigSkin>& Skins() const { return m_skins; }
    const std::map<std::string, RigAnimation, std::less<>>& Animations() const { return m_animations; }

    /// -1 when there is none.
    int FindPart(std::string_view name) const;
    const RigSkin* FindSkin(std::string_view name) const;
    Match FindAnimation(std::string_view name) const;

private:
    friend class RigReader;

    std::string m_name;
    std::vector<RigPart> m_parts;
    std::vector<int> m_drawOrder;
    std::vector<std::string> m_sprites;
    std::vector<RigSkin> m_skins;
    std::map<std::string, RigAnimation, std::less<>> m_animations;
};
