#include "game/board/feedback/BoardEffects.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "game/board/feedback/EffectText.h"
#include "game/board/feedback/mgLuckyPool.h"
#include "game/player/Player/Player.h"
#include "game/tables/GameDataManager.h"
#include "game/tables/system/MessageTables.h"

REGISTER_COMPONENT(BoardEffects, Component);

namespace {

/// How near, in world units, an older message must float to be replaced by a new one: about a cell and a half
/// across, and a cell up or down (a message rises by less than that).
constexpr Vec2 kNearbyText{1.5f, 0.75f};

/// `parts` is a message cut at its colons: a code, then a literal text or nothing, then an argument.
std::string TextOf(const std::vector<std::string>& parts) {
    if (parts.size() == 2) return parts[1];
    const std::string text = nvLangMng::GetText("EFF_TEXT_" + parts[0]);
    return parts.size() > 2 ? Format(text, parts[2]) : text;
}

}  // namespace

void BoardEffects::Describe(Schema<BoardEffects>& schema) {
    schema.Field("EffectList", &BoardEffects::EffectList)
        .Field("TextStyles", &BoardEffects::TextStyles)
        .Field("EffectGroup", &BoardEffects::EffectGroup)
        .Field("EffectTextGroup", &BoardEffects::EffectTextGroup)
        .Field("LuckeyEffect", &BoardEffects::LuckeyEffect);
}

void BoardEffects::Awake() {
    for (Node* effect : EffectList->Children()) m_effectPools[effect->Name()].init(EffectGroup, {}, effect);
    for (Node* style : TextStyles->Children()) m_poolLuckyText[style->Name()].init(EffectTextGroup, {}, style);
}

// What was playing would otherwise start over when the board comes back.
void BoardEffects::OnDisable() {
    for (auto& [name, pool] : m_effectPools) pool.allHide();
    LuckeyEffect->Clear();
    m_cLastEffectText = nullptr;
}

bool BoardEffects::Effect(std::string_view name, Vec2 position, std::optional<std::string_view> sound) {
    const auto pool = m_effectPools.find(name);
    if (pool == m_effectPools.end()) return false;
    if (ActiveInHierarchy()) pool->second.NewPrefab(position.x, position.y);
    if (sound) GameSnd::Play(sound->empty() ? name : *sound);
    return true;
}

void BoardEffects::ShowText(std::string_view message, Vec2 position, bool consecutively) {
    if (!message.starts_with('#')) return;
    const std::vector<std::string> parts = Strings::Split(message.substr(1), ':');
    const std::string& code = parts.front();
    const CEffectText* style = GameDataManager::inst()->EffectTextManager->GetEffectText(code);
    if (!style || (style->LimitLevel > 0 && Player::inst()->GetLevel() > style->LimitLevel)) return;
    const std::string text = TextOf(parts);
    const auto pool = m_poolLuckyText.find(style->Style);
    if (text.empty() || pool == m_poolLuckyText.end()) return;

    // A message that is still floating where the new one rises goes, so that the two are not drawn over each other.
    if (m_cLastEffectText && m_cLastEffectText->ActiveInHierarchy() && code != m_sLastEffectText) {
        const Vec2 last = m_cLastEffectText->Position();
        if (std::abs(last.x - position.x) < kNearbyText.x && std::abs(last.y - position.y) < kNearbyText.y)
            m_cLastEffectText->HideText();
    }
    const Ref<Node> widget = pool->second.NewPrefab(position.x, position.y, code, !consecutively);
    widget->SetName(code);
    widget->SetAsLastSibling();
    m_sLastEffectText = code;
    m_cLastEffectText = widget->GetComponent<EffectText>();
    m_cLastEffectText->ShowText(text, *style);
}

void BoardEffects::HideText(std::string_view code) {
    if (!m_cLastEffectText || code != m_sLastEffectText) return;
    m_cLastEffectText->HideText();
    m_cLastEffectText = nullptr;
}

void BoardEffects::Lucky(const std::string& name, Vec2 position) {
    LuckeyEffect->Effect(name, position);
}
