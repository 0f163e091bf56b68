#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "framework/services/tools/AssetType.h"

/// Small utilities. None needs the component, which only marks the main scene.
class Common : public Component {
public:
    static constexpr std::string_view kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
    static inline Ref<Common> instance;

    // ---- Times and texts

    static std::string LongToString(int64_t amount) { return std::to_string(amount); }
    /// "62:05".
    static std::string FormatSeconds(int totalSeconds);
    /// "07h 05m", by the device's clock.
    static std::string GetRemainTimeForNextDay();
    static std::string DateTimeToString(DateTime time, std::string_view format = kDateTimeFormat) {
        return time.ToString(format);
    }
    /// Throws std::invalid_argument for a text that does not fit the format.
    static DateTime StringToDateTime(std::string_view text, std::string_view format = kDateTimeFormat);
    /// Turns "\n" and "/n", written out, into line feeds.
    static std::string GetTextLineBreak(std::string_view text);

    // ---- Lists

    static std::vector<std::string> GetSplitedStringWithComma(std::string_view text);
    /// Skips what is not a whole number.
    static std::vector<int> CommaStringToListInt(std::string_view text);
    static std::string ListIntToCommaString(const std::vector<int>& list);
    static std::vector<int> RemoveZeros(std::vector<int> list);
    static void SetActiveList(const std::vector<Ref<Node>>& nodes, bool active);

    /// `count` different numbers from 0 to `n`, or entries of a pool; nothing when there are too few.
    static std::optional<std::vector<int>> SelectUniqueRandomNumbers(int n, int count);
    static std::optional<std::vector<int>> SelectUniqueRandomNumbers(std::vector<int> pool, int count);
    static void Shuffle_Array(auto& array) { Random::Shuffle(array); }
    static void Shuffle_List(auto& list) { Random::Shuffle(list); }

    // ---- Numbers

    static int Clamp(int value, int min, int max) { return ::Clamp(value, min, max); }
    static int64_t Clamp_long(int64_t value, int64_t min, int64_t max) { return ::Clamp(value, min, max); }
    /// How many icons fly for a reward.
    static int GetFlyEffectCount(AssetType type, int64_t amount);
    /// What stands lower, in world units, is drawn later.
    static int GetSortOrderByPosY(float y);

    // ---- The scene

    static void DO_BigToOriginScaleAni(Node* target, float startScale = 1.5f, float endScale = 1, float duration = 0.5f,
                                       float delay = 0);
    static void ShakeObject(Node* target, float duration = 0.5f, float strength = 1, int vibrato = 10,
                            float randomness = 90, Vec2 endPosition = {});
    /// A point in world units, in the local space of `canvas` or else of the stage's root.
    static Vec2 WorldToUIPosition(Vec2 world, const Node* canvas = nullptr);
    static bool IsMouseOrTouchIsOverUI();
    static void Restart();

protected:
    void Awake() override { instance = this; }
};
