#include "game/passes/btnEventBrand.h"

#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/scene/Schema.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/nvTransform.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"
#include "game/town/uiLobby/LobbyButtons.h"

REGISTER_COMPONENT(btnEventBrand, Component);
REGISTER_COMPONENT(ui_EventBrand_detail, GamePopup);

void btnEventBrand::Describe(Schema<btnEventBrand>& schema) {
    schema.Optional("NewImage", &btnEventBrand::NewImage)
        .Optional("EventTimer", &btnEventBrand::EventTimer)
        .Handler("OnClickEventBrand", &btnEventBrand::OnClickEventBrand);
}

void btnEventBrand::Check(const CButtonEventBrand& record) {
    // One button serves one record: the others that name it wait until it is free.
    if (m_cBrand && m_cBrand != &record) return;
    SetActive(false);
    m_cBrand = nullptr;
    if (!record.U || !Player::inst()) return;
    m_cBrand = &record;
    if (!xDicBrand) xDicBrand = Player::DB2->GetNewDictionary("EventBrand");

    int state = CheckState();
    if (state == New && Main::IsLobby() && !Main::IsOpenActiveUI() && Main::MayInterrupt()) {
        xDicBrand->Update(record.ID, int(Shown));
        state = Shown;
        Player::inst()->Save();
        // Opened by itself it is not yet looked at: the badge stays until the player opens it.
        if (open(false)) Main::CountInterruption();
    }
    if (state != Shown && state != LookedAt) {
        m_cBrand = nullptr;
        return;
    }
    SetActive(true);
    if (NewImage) NewImage->SetActive(xDicBrand->GetInt(record.ID) < LookedAt);
}

int btnEventBrand::CheckState() const {
    if (!m_cBrand || !xDicBrand) return Outside;
    const Json& entry = nvRivetMng::inst()->GetNode("brandEvent")[m_cBrand->ID];
    if (!entry.IsObject()) return Outside;
    if (Player::inst()->GetLevel() < entry["lv"].AsInt()) return Outside;
    const std::string countries = Strings::ToLower(entry["cc"].AsString());
    const std::string country = Strings::ToLower(nvRivetMng::inst()->GetCountryCode());
    if (countries.size() >= 2 && (country.empty() || !Strings::Contains(countries, country))) return Outside;
    if (!nvDateTime::IsRangeDate(entry["event_date"].AsString(), false)) return Outside;
    return xDicBrand->GetInt(m_cBrand->ID);
}

void btnEventBrand::OnClickEventBrand() {
    GameSnd::Play("click");
    open(true);
}

bool btnEventBrand::open(bool looked) {
    if (!m_cBrand || !xDicBrand) return false;
    const auto popup = Main::GetUI<ui_EventBrand_detail>(m_cBrand->UI);
    if (!popup) return false;
    const std::string brand = m_cBrand->ID;
    const std::shared_ptr<nvEncryptDictionary> record = xDicBrand;
    std::function<void(const std::string&)> result;
    if (looked) {
        result = Owned(this, [this, brand, record](const std::string&) {
            if (record->GetInt(brand) != Shown) return;
            record->Update(brand, int(LookedAt));
            Player::inst()->Save();
            if (NewImage) NewImage->SetActive(false);
        });
    }
    popup->Open(brand, 0, std::move(result));
    return true;
}

// ---- The detail popup

void ui_EventBrand_detail::Describe(Schema<ui_EventBrand_detail>& schema) {
    schema.Field("BrandList", &ui_EventBrand_detail::BrandList)
        .Optional("EventTimer", &ui_EventBrand_detail::EventTimer);
}

void ui_EventBrand_detail::onOpen() {
    m_actResult = nullptr;
    nvTransform::AllHideChilds(BrandList.Get());
    show();
}

void ui_EventBrand_detail::Open(const std::string& brand, int64_t timer,
                                std::function<void(const std::string&)> result) {
    show();
    m_actResult = std::move(result);
    nvTransform::AllHideChildsStartsWith(BrandList.Get(), brand);
    if (EventTimer) {
        EventTimer->GetNode()->SetActive(timer > 0);
        if (timer > 0) EventTimer->SetTimer(timer);
    }
}

void ui_EventBrand_detail::Close() {
    if (!isVisible()) return;
    auto result = std::move(m_actResult);
    m_actResult = nullptr;
    GamePopup::Close();
    if (result) result("Close");
}
