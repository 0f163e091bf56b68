#include "game/account/uiCS.h"

#include <regex>

#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "framework/foundation/stores/nvEncryptDB.h"
#include "framework/foundation/time/nvDateTime.h"
#include "framework/ui/widgets/nvButtonDisabled.h"
#include "framework/ui/widgets/nvHourTimer.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/shell/Main/Main.h"
#include "game/shops/prefabRepairItem.h"
#include "platform/Device.h"
#include "platform/Platform.h"

REGISTER_COMPONENT(uiCS, GamePopup);

namespace {

constexpr size_t kCodeLength = 7;
constexpr float kRequestTimeOut = 30;

std::string SaveTitle(const Player& player) {
    return Format("레벨: {0}, 보석:{1}, 골드:{2}", player.GetLevel(), player.Diamond(), player.Gold());
}

}  // namespace

void uiCS::Describe(Schema<uiCS>& schema) {
    schema.Field("ContentText", &uiCS::ContentText)
        .Field("ItemList", &uiCS::ItemList)
        .Field("ItemPrefab", &uiCS::ItemPrefab)
        .Field("LoadingOK", &uiCS::LoadingOK)
        .Field("OKButton", &uiCS::OKButton)
        .Field("CodeText", &uiCS::CodeText)
        .Field("RequestText", &uiCS::RequestText)
        .Field("DelayTimer", &uiCS::DelayTimer)
        .Field("CodeGroup", &uiCS::CodeGroup)
        .Field("LogoGroup", &uiCS::LogoGroup)
        .Field("Money", &uiCS::Money)
        .Handler("OnChangeCode", &uiCS::OnChangeCode)
        .Handler("OnTimerOut", &uiCS::OnTimerOut)
        .Handler("OnClickSendCode", &uiCS::OnClickSendCode);
}

bool uiCS::IsRestoreCode(const std::string& code) {
    static const std::regex restore("^7*0[0-9]+$");
    return code.size() == kCodeLength && std::regex_match(code, restore);
}

void uiCS::onCreate() {
    ItemPrefab->SetActive(false);
}

void uiCS::onOpen() {
    if (isVisible()) return;
    m_bIAP = false;
    show();
    nvRivetMng& server = *nvRivetMng::inst();
    server.CS_Set(Player::DB2);
    for (Node* row : ItemList->Children()) row->SetActive(false);
    if (Node* panel = ItemList->Parent()) panel->SetActive(false);
    CodeText->SetText(server.CS_GetCode());
    OnChangeCode();
    OKButton->SetActive(true);
    CodeText->GetNode()->SetActive(true);
    LoadingOK->SetActive(true);
    const char* levelKey = Platform::Get<Device>().IsIPhone() ? "iOSCSCode" : "androidCSCode";
    const bool entry = Player::inst()->GetLevel() >= Main::RvInt(levelKey);
    CodeGroup->SetActive(entry);
    LogoGroup->SetActive(!entry);
    DelayTimer->SetTimer(server.CS_DelayTimer());
}

void uiCS::OnTimerOut() {
    LoadingOK->SetActive(false);
}

void uiCS::OnChangeCode() {
    const bool enough = Strings::Trim(CodeText->Text()).size() >= kCodeLength;
    OKButton->SetEnable(enough);
    if (const Ref<Button> button = OKButton->GetComponent<Button>()) button->SetInteractable(enough);
    RequestText->SetActive(!enough);
    ContentText->SetTextKey(enough ? "CS_CODE_OK" : "CS_CODE_INPUT");
}

void uiCS::Close() {
    if (!isVisible()) return;
    if (std::exchange(m_bIAP, false)) Main::OpenRepairInApp(m_sCSCode);
    GamePopup::Close();
}

void uiCS::CloseWith(const std::string& alert) {
    Close();
    Main::Alert(alert);
}

void uiCS::OnClickSendCode() {
    if (!Main::CheckNetwork([this] { Close(); })) return;
    OKButton->SetActive(false);
    CodeText->GetNode()->SetActive(false);
    ContentText->SetText("");
    const std::string code = Strings::Trim(CodeText->Text());
    Player& player = *Player::inst();

    if (code == Main::RvString("csUploadCode", "7654321")) {
        // The upload tells its real result: support can look only at a save that arrived.
        GamePopup::Close();
        Main::StartLoading(0.85f, kRequestTimeOut);
        player.SendData("CSData", player.GetID(), "", SaveTitle(player), Player::DB2->GetData(),
                        [](const std::string& reply) {
                            Main::StopLoading();
                            Main::Alert(Strings::Contains(reply, "result=OK") ? "#REVIEW2_SEND_OK" : "#CS_ERROR");
                        });
        return;
    }
    m_sCSCode = code;
    Main::StartLoading(0.85f, kRequestTimeOut);
    if (IsRestoreCode(code)) {
        nvRivetMng::inst()->LoadCSRestoreData(
            code.substr(code.find('0') + 1), player.GetID(),
            Owned(this, [this](const std::string& result, const std::string& data) { OnResultRestore(result, data); }));
        return;
    }
    nvEncryptDB& store = *Player::DB2;
    const std::string information = "인앱:" + store.GetString("InApp_sum") + "원 (" + store.GetString("InApp_buy") +
                                    "건)\n" + Format("보석:{0}\n", player.Diamond()) +
                                    Format("골드:{0}\n", player.Gold());
    nvRivetMng::inst()->CS_Request(
        code, Owned(this, [this](const nvRivetMng::Items& items, CSResult result) { OnResultCS(items, result); }),
        player.GetID(), player.GetLevel(), information);
}

Ref<prefabRepairItem> uiCS::Row(size_t index) {
    std::vector<Node*> rows;
    for (Node* child : ItemList->Children()) {
        if (child != ItemPrefab.Get()) rows.push_back(child);
    }
    Node* row = index < rows.size() ? rows[index] : ItemPrefab->Clone(ItemList).Get();
    row->SetActive(true);
    return row->GetComponent<prefabRepairItem>();
}

void uiCS::OnResultCS(const nvRivetMng::Items& items, CSResult result) {
    Main::StopLoading();
    switch (result) {
        case CSResult::Empty: return CloseWith("#CS_EMPTY");
        case CSResult::Ready: return CloseWith("#CS_PROCESSING");
        case CSResult::Success: return CloseWith("#CS_USED_CODE");
        case CSResult::Response: break;
        default: return CloseWith("#CS_ERROR");
    }
    ContentText->SetTextKey("CS_SUCCESS");
    for (Node* row : ItemList->Children()) row->SetActive(false);
    Player& player = *Player::inst();
    std::vector<std::pair<Ref<prefabRepairItem>, nvItemPtr>> shown;
    for (const nvItemPtr& item : items) {
        if (!item) continue;
        const std::string id = item->xID.AsString();
        if (id.starts_with("iap_")) {
            for (int i = 0; i < item->xNum.AsInt(); ++i) player.InAppBuy_Push(id.substr(4));
            Main::SetRepairInApp(true);
            m_bIAP = true;
            continue;
        }
        const Ref<prefabRepairItem> row = Row(shown.size());
        row->Set(item);
        shown.emplace_back(row, item);
    }
    if (items.empty()) {
        nvRivetMng::inst()->CS_Log("no_item");
        return Close();
    }
    if (shown.empty()) return Close();
    if (Node* panel = ItemList->Parent()) panel->SetActive(true);
    std::string log;
    for (const auto& [row, item] : shown) {
        Money->Add(item, row->GetPosition());
        log += Format("{0}:{1},", row->GetItemID(), item->xNum.AsInt());
    }
    player.RepairCS_log(log, m_sCSCode);
}

void uiCS::OnResultRestore(const std::string& result, const std::string& data) {
    Main::StopLoading();
    if (result == "ok") {
        // Only a text that deciphers as a whole save replaces the player's own; anything else leaves it.
        if (data.empty() || !Player::DB2->SetData(data)) return CloseWith("#CS_ERROR");
        Player::inst()->CloudRestore_MarkApplied();
        // The save and the end of its taking reach the disk together.
        nvRivetMng::ForgetTake("restore:" + m_sCSCode.substr(m_sCSCode.find('0') + 1));
        Preferences::Save();
        Close();
        return Main::AlertRestart("#CLOUD_LOAD_OK_RESTART", [](const std::string&) { Main::Restart(); });
    }
    if (result == "over") return CloseWith("#CS_USED_CODE");
    CloseWith(result == "empty" ? "#CS_EMPTY" : "#CS_ERROR");
}
