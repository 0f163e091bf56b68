#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/services/pools/zPrefabPool.h"

class EffectText;
class mgLuckyPool;

/// The layer over a board's pieces: one-shot effects by name, floating texts and lucky cheers, all from pools. Any
/// board includes the screen "BoardEffects". Positions are in world units.
class BoardEffects : public Component {
public:
    static void Describe(Schema<BoardEffects>& schema);

    /// See `uiMerge::Effect`.
    bool Effect(std::string_view name, Vec2 position, std::optional<std::string_view> sound = std::nullopt);
    /// See `uiMerge::EffectText`.
    void ShowText(std::string_view message, Vec2 position, bool consecutively = false);
    /// Hides the latest text if it has that code.
    void HideText(std::string_view code);
    void Lucky(const std::string& name, Vec2 position);

private:
    using Pools = std::map<std::string, zPrefabPool, std::less<>>;

    void Awake() override;
    void OnDisable() override;

    /// The children of these two are the templates, named after their effect or their style.
    Ref<Node> EffectList, TextStyles;
    Ref<Node> EffectGroup, EffectTextGroup;
    Ref<mgLuckyPool> LuckeyEffect;

    Pools m_effectPools, m_poolLuckyText;
    std::string m_sLastEffectText;
    Ref<EffectText> m_cLastEffectText;
};
