#include "game/player/money/ItemButton.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Image.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "game/player/Player/Player.h"
#include "game/player/money/CounterCover.h"
#include "game/player/money/RewardIcon.h"
#include "game/shell/Main/Main.h"

REGISTER_COMPONENT(ItemButton, Component);

/// One call of `AddItem`.
struct ItemButton::Delivery {
    Landing callback;
    int iconsInFlight = 0;
};

/// One kind of item in it.
struct ItemButton::Line {
    RewardHold::HandlePtr hold;
    bool accepted = true;
};

ItemButton::ItemButton(float iconScale) : m_iconScale(iconScale) {
    CounterCover::Enlist(*this);
}

ItemButton::~ItemButton() {
    CounterCover::Dismiss(*this);
}

void ItemButton::Describe(Schema<ItemButton>& schema) {
    schema.Field("ItemPrefab", &ItemButton::ItemPrefab)
        .Field("ItemGroup", &ItemButton::ItemGroup)
        .Field("PrefabGroup", &ItemButton::PrefabGroup)
        .Field("IsAutoHide", &ItemButton::IsAutoHide)
        .Handler("OnClickInventory", &ItemButton::OnClickInventory);
}

void ItemButton::onCreate() {
    m_bCreate = true;
    m_vecPlaySize = ItemGroup->Scale();
    m_prefabItem.init(PrefabGroup, {}, ItemPrefab);
}

void ItemButton::OnEnable() {
    if (IsAutoHide) Slider().Park();
    if (!Player::inst()) return;
    if (!m_bCreate) onCreate();
    Refresh();
}

void ItemButton::OnDisable() {
    RewardHold::OnChanged.Unsubscribe(this);
}

void ItemButton::OnClickInventory() {
    GameSnd::Play("click");
    Main::onAction("Inventory");
}

void ItemButton::AddItem(Vec2 from, Node* target, const std::string& sItemList, bool bInsert, Landing callback,
                         int nMultiply, float fSpeed, bool bPaid) {
    if (!m_bCreate) onCreate();

    const auto delivery = std::make_shared<Delivery>(Delivery{std::move(callback)});
    for (const auto& [id, listed] : G::ParseItemNum(sItemList, '\n')) {
        const int count = std::max(listed, 1) * nMultiply;
        if (count < 1) continue;
        if (IsAutoHide) Slider().SlideIn();

        const auto line = std::make_shared<Line>(Line{Receive(id, count, bInsert, bPaid)});
        const RewardIcon moves{from, TargetOf(id, target), count, fSpeed, m_iconScale, 5, m_iconScale};
        delivery->iconsInFlight += count;
        m_nRefHideCnt += count;
        for (int number = 0; number < count; ++number) {
            const Ref<Node> icon = m_prefabItem.NewPrefab();
            icon->GetComponent<Image>()->SetSprite(SpriteOf(id));
            moves.Launch(icon, number, this, [=, this] { Land(*delivery, *line, number, icon); });
        }
    }
}

void ItemButton::Land(Delivery& delivery, Line& line, int iconNumber, Node* icon) {
    if (iconNumber == 0 && delivery.callback) line.accepted = delivery.callback(false);
    RewardHold::ReleasePart(line.hold, 1);

    const auto onGone = [this] {
        if (--m_nRefHideCnt == 0 && IsAutoHide) Slider().SlideOut();
    };
    if (line.accepted) {
        GameSnd::Play("money_get");
        RewardIcon::Flash(icon, this, onGone);
    } else {
        RewardIcon::BounceOff(icon);
        onGone();
    }

    if (--delivery.iconsInFlight > 0) return;
    OnAllLanded();
    if (delivery.callback) delivery.callback(true);
}

void ItemButton::AddEffect() {
    constexpr float kSwell = 1.25f, kStroke = 0.15f;
    if (!m_bCreate) onCreate();
    Refresh();
    GameSnd::Play("reward_item");

    // The pulse belongs to the button, so that a new one stops the old one but not the slide.
    Tween::KillAll(this);
    Tween::Sequence(this)
        .Append(Tween::Scale(ItemGroup, m_vecPlaySize * kSwell, kStroke).SetEase(Ease::OutBack))
        .Append(Tween::Scale(ItemGroup, m_vecPlaySize, kStroke));
}
