#include "game/town/upgrades/ShopUpgrade.h"

#include "engine/animation/Tween.h"
#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/services/text/nvInteger.h"
#include "framework/ui/widgets/nvGauge.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "framework/ui/widgets/nvLongTouchDown.h"
#include "game/player/Player/Player.h"
#include "game/tables/town/TownTables.h"

REGISTER_COMPONENT(ShopUpgrade, Component);

void ShopUpgrade::Describe(Schema<ShopUpgrade>& schema) {
    schema.Field("Code", &ShopUpgrade::Code)
        .Field("IconEffectImage", &ShopUpgrade::IconEffectImage)
        .Field("StarText", &ShopUpgrade::StarText)
        .Field("LvText", &ShopUpgrade::LvText)
        .Field("StepText", &ShopUpgrade::StepText)
        .Field("PrevText", &ShopUpgrade::PrevText)
        .Field("NextText", &ShopUpgrade::NextText)
        .Field("NextGroup", &ShopUpgrade::NextGroup)
        .Field("MaxButton", &ShopUpgrade::MaxButton)
        .Field("Gauge", &ShopUpgrade::Gauge)
        .Field("LongTouchDown", &ShopUpgrade::LongTouchDown);
}

void ShopUpgrade::Awake() {
    LongTouchDown->OnCallfunc.Subscribe(this, [this] { return OnClickUpgrade(); });
}

void ShopUpgrade::Set(const std::string& floor, OnUpgrade onUpgrade) {
    m_upgrade = {floor, Code};
    m_onUpgrade = std::move(onUpgrade);
    Gauge->GaugeMax = m_upgrade.Row().xMaxStep.AsFloat();
    IconEffectImage->SetActive(false);
    Refresh(true);
}

int ShopUpgrade::Price() const {
    return m_upgrade.Row().xCost.AsInt() + m_upgrade.Level() * m_upgrade.Row().xCostStep.AsInt();
}

bool ShopUpgrade::IsMaxLevel() const {
    return m_upgrade.Level() >= m_upgrade.Row().xMaxStep.AsInt();
}

std::string ShopUpgrade::ValueText(int level) const {
    const int value = m_upgrade.ValueAt(level);
    return m_upgrade.IsPeriod() ? nvDateTime::SecToTime(value) : std::to_string(value);
}

void ShopUpgrade::Refresh(bool atOnce) {
    const int level = m_upgrade.Level(), step = m_upgrade.Row().xStep.AsInt();
    // The first level is the one that nothing has been bought for, as a manager's is.
    LvText->SetText(nvLangMng::LevelText(level + 1));
    StarText->SetText(nvInteger::ToComma(Price()));
    StepText->SetText(m_upgrade.IsPeriod()
                          ? Format(nvLangMng::GetText("SHOP_TIME_FMT"), nvHourTimer::FormatSpan(std::abs(step)))
                          : Format("+{0}", step));
    PrevText->SetText(ValueText(level));
    NextText->SetText(ValueText(level + 1));
    // At the top there is no further step to offer.
    StepText->SetActive(!IsMaxLevel());
    NextGroup->SetActive(!IsMaxLevel());
    MaxButton->SetActive(IsMaxLevel());
    Gauge->SetGauge(static_cast<float>(level), atOnce);
}

bool ShopUpgrade::OnClickUpgrade() {
    if (IsMaxLevel() || !Player::inst()->UseStar(Price())) return false;
    m_upgrade.SetLevel(m_upgrade.Level() + 1);

    GameSnd::Play("click");
    Tween::KillAll(IconEffectImage);
    IconEffectImage->SetActive(true);
    IconEffectImage->SetAlpha(0.5f);
    Tween::Fade(IconEffectImage, 1, 0.15f).SetLoops(2, LoopType::Yoyo).OnComplete(this, [this] {
        IconEffectImage->SetActive(false);
    });
    Refresh(false);
    m_onUpgrade(*IconEffectImage, m_upgrade);
    return true;
}
