#include "game/orders/tiles/mgEventLevel.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/motion/zScalePumpLoop.h"
#include "game/board/areas/prefabUnSeal.h"
#include "game/board/mgSlot/mgSlot.h"
#include "game/board/uiMerge/uiMerge.h"
#include "game/player/Player/Player.h"
#include "game/player/money/EffectPoint.h"
#include "game/tables/events/BoardEventTables.h"

REGISTER_COMPONENT(mgEventLevel, Component);

namespace {

constexpr int kMostIcons = 50;
constexpr float kUnsealStep = 0.25f;

nvEncrypt ExpCell() {
    return Player::DB2->GetNewEncrypt("BEvt_exp", nvEncryptType::Double);
}

}  // namespace

struct mgEventLevel::Burst {
    Vec2 from;
    int count;
    double share;
    float speed;
    Accept accept;
    bool accepted = true;
};

void mgEventLevel::Describe(Schema<mgEventLevel>& schema) {
    schema.Field("LevelText", &mgEventLevel::LevelText)
        .Field("ExpPrefab", &mgEventLevel::ExpPrefab)
        .Field("ExpPrefabGroup", &mgEventLevel::ExpPrefabGroup)
        .Field("UnSealPrefab", &mgEventLevel::UnSealPrefab)
        .Field("UnSealPrefabGroup", &mgEventLevel::UnSealPrefabGroup)
        .Field("ExpImage", &mgEventLevel::ExpImage)
        .Field("BackEffect", &mgEventLevel::BackEffect)
        .Field("ScalePumpLoop", &mgEventLevel::ScalePumpLoop)
        .Field("ShinyImage", &mgEventLevel::ShinyImage)
        .Field("Point", &mgEventLevel::Point);
}

void mgEventLevel::AddUnseen(double exp) {
    const nvEncrypt cell = ExpCell();
    cell.SetDouble(cell.AsDouble() + exp);
}

void mgEventLevel::OnEnable() {
    const Ref<Player> player = Player::inst();
    if (!player) return;
    if (!std::exchange(m_created, true)) Point->Set();
    m_nEventLevel = 0;
    m_nLevel = player->GetLevel();
    LevelText->SetText("0");
    if (!m_cBoardEvent) {
        ExpImage->SetFillAmount(static_cast<float>(player->GetTotalExp() - player->GetLevelToExp(m_nLevel)) /
                                std::max(player->GetExpToLevel(m_nLevel), 1.f));
    }
    m_prefabExp.init(ExpPrefabGroup, {}, ExpPrefab->GetNode());
    m_prefabUnSeal.init(UnSealPrefabGroup, {}, UnSealPrefab);
    BackEffect->SetActive(false);
    m_nRefEffect = 0;
}

void mgEventLevel::SetEvent(const CBoardEvent* event) {
    if (const SpritePtr sprite = Board().GetSprite("mexp")) ExpPrefab->SetSprite(sprite);
    m_cBoardEvent = event;
    ResetAfterUnseal();
}

void mgEventLevel::Add(Vec2 position, const nvEncrypt& exp, Accept accept, int bonus) {
    Point->Effect(position, exp.AsInt());
    const double total = exp.AsDouble();
    if (total == 0) return;
    const int count = Clamp(static_cast<int>(std::ceil(std::abs(total) / 100)), 1, kMostIcons) * bonus;
    if (count < 1) return;
    const auto burst = std::make_shared<Burst>(position, count, total / count, 1.f, std::move(accept));
    for (int i = 0; i < count; ++i) Fly(burst, i);
}

void mgEventLevel::Fly(const std::shared_ptr<Burst>& burst, int number) {
    ++m_nRefEffect;
    const Ref<Node> icon = m_prefabExp.NewPrefab(burst->from.x, burst->from.y);
    const Ref<Image> image = icon->GetComponent<Image>();
    image->SetColor(Color::White());
    image->SetMaterial(nullptr);
    icon->SetScale(0);

    const int n = burst->count;
    const float s = burst->speed, seconds = Random::Range(0.3f, 0.4f) * s, delay = number * 0.015f * s;
    if (n >= 2) {
        const Vec2 radius{Random::Range(0.f, n * 0.003f + 0.4f), Random::Range(0.f, n * 0.003f * 0.4f)};
        Tween::Move(icon, burst->from + radius.Rotated(Random::Range(0.f, 360.f)), seconds).SetDelay(delay);
    }
    Tween::Scale(icon, 0.5f, seconds).SetEase(Ease::OutBack, 4.5f).SetDelay(delay).OnComplete(this, [=, this] {
        const float f = s * (Random::Range(0.52f, 0.6f) + (1 - static_cast<float>(n) / kMostIcons) * 0.3f);
        const Vec2 target = GetNode()->Position(), scale = GetNode()->Scale() * 0.5f;
        Tween::MoveX(icon, target.x, f).SetEase(Ease::InBack, Random::Range(1.5f, 2.f));
        Tween::Sequence(icon)
            .Append(Tween::Scale(icon, scale * 1.65f, f / 2).SetEase(Ease::InExpo))
            .Append(Tween::Scale(icon, scale, f / 2).SetEase(Ease::InCirc));
        Tween::MoveY(icon, target.y, f).SetEase(Ease::InBack, Random::Range(0.96f, 0.98f)).OnComplete(this, [=, this] {
            Land(*burst, number, image);
        });
    });
}

void mgEventLevel::Land(Burst& burst, int number, Ref<Image> icon) {
    if (number == 0 && burst.accept) burst.accepted = burst.accept();
    Node* node = icon->GetNode();
    if (!burst.accepted) {
        --m_nRefEffect;
        const Vec2 landing = node->Position() + Vec2{Random::Range(-3.f, 3.f), Random::Range(-4.f, -3.f)};
        Tween::Jump(node, landing, Random::Range(1.f, 2.f) + 3, 1, 1.2f)
            .SetEase(Ease::InFlash)
            .OnComplete(node, [node] { node->SetActive(false); });
        return;
    }
    AddExp(burst.share);
    BackEffect->SetActive(true);
    GameSnd::Play("coin_get");
    icon->SetColor({0.5f, 0.5f, 0.5f, 1});
    icon->SetMaterial(Material::Shared(Shader::Additive));
    Tween::Sequence(node)
        .Append(Tween::BlendTint(icon, Color::White(), 0.1f))
        .Append(Tween::BlendTint(icon, Color::Black(), 0.2f))
        .OnComplete(this, [this, node] {
            BackEffect->SetActive(false);
            node->SetActive(false);
            --m_nRefEffect;
        });
}

void mgEventLevel::AddExp(double amount) {
    if (!m_cBoardEvent) return LevelText->SetText("");
    AddUnseen(amount);
    if (m_bLevelUp) return;
    Tween::KillAll(ExpImage);
    const float progress = Progress();
    if (progress < 1) {
        Tween::Fill(ExpImage, progress, 0.2f);
        return;
    }
    m_bLevelUp = true;
    Tween::Fill(ExpImage, 1, 0.2f).OnComplete(this, [this] { LevelUp(); });
}

void mgEventLevel::LevelUp() {
    RefreshLevel();
    std::vector<Ref<mgSlot>> pieces = Board().GetBoardEventItemList(m_nEventLevel);
    if (pieces.empty()) return ResetAfterUnseal();
    SetCelebrating(true);
    Random::Shuffle(pieces);
    for (int i = static_cast<int>(pieces.size()) - 1; i >= 0; --i) {
        const Ref<Node> flyer = m_prefabUnSeal.NewPrefab(GetNode()->Position().x, GetNode()->Position().y);
        std::function<void()> onLanded;
        if (i == 0) onLanded = Owned(this, [this] { ResetAfterUnseal(); });
        flyer->GetComponent<prefabUnSeal>()->UnSeal(pieces[i], i * kUnsealStep, std::move(onLanded));
    }
}

void mgEventLevel::RefreshLevel() {
    const double perLevel = m_cBoardEvent ? m_cBoardEvent->__nLvExp.AsDouble() : 0;
    if (perLevel <= 0) {
        m_nEventLevel = 0;
        m_dLevelUpExp = 0;
        return;
    }
    m_nEventLevel = static_cast<int>(ExpCell().AsDouble() / perLevel);
    m_dLevelUpExp = perLevel * (m_nEventLevel + 1);
    LevelText->SetText(std::to_string(m_nEventLevel));
}

float mgEventLevel::Progress() const {
    const double perLevel = m_cBoardEvent ? m_cBoardEvent->__nLvExp.AsDouble() : 0;
    if (perLevel <= 0) return 0;
    return static_cast<float>((perLevel - (m_dLevelUpExp - ExpCell().AsDouble())) / perLevel);
}

void mgEventLevel::ResetAfterUnseal() {
    m_bLevelUp = false;
    RefreshLevel();
    if (!m_cBoardEvent) LevelText->SetText("");
    Tween::KillAll(ExpImage);
    ExpImage->SetFillAmount(0);
    Tween::Fill(ExpImage, std::min(Progress(), 1.f), 0.5f);
    SetCelebrating(false);
}

void mgEventLevel::SetCelebrating(bool on) {
    if (on) {
        ScalePumpLoop->Play();
        ShinyImage->SetEnabled(true);
        ShinyImage->Play();
    } else {
        ShinyImage->Stop();
        ShinyImage->SetEnabled(false);
        ScalePumpLoop->Stop();
    }
}
