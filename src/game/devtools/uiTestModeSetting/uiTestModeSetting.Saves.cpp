// Copies of the save on the server. The game data of a copy is the enciphered text of the store "Main" as it lies in
// the preferences; a copy that comes back is written there for the next start, and only when it is a whole store.

#include "game/devtools/uiTestModeSetting/uiTestModeSetting.h"
#include "engine/core/Codecs.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/io/Preferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutSource.h"
#include "framework/foundation/containers/nvEncryptDictionary.h"
#include "framework/foundation/stores/nvEncryptDBMng.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/language/nvLangMng.h"
#include "framework/services/settings/nvStrValue.h"
#include "framework/services/sound/GameSnd.h"
#include "game/devtools/testCloudStorage.h"
#include "game/devtools/uiTestModeSetting/Rows.h"
#include "game/player/Player/Player.h"
#include "game/shell/Main/Main.h"

namespace {

constexpr const char* kStore = "SaveData";
constexpr const char* kList = "SaveDataList";
constexpr const char* kLoadID = "LoadID";
constexpr const char* kSaveID = "SaveID";
constexpr const char* kUpdateTime = "UpdateTime";

std::string Text(std::string_view key) {
    return nvLangMng::GetText(key);
}

std::string Reply(const HttpReply& reply) {
    return reply.value_or("");
}

bool IsOk(const nvStrValue& reply) {
    return reply.GetString("result") == "OK";
}

std::string StoreText(std::string_view store) {
    return Preferences::GetString(nvEncryptDB::PreferenceKey(store));
}

std::string Title(std::string_view prefix = {}) {
    const Player& player = *Player::inst();
    return Format("{0}{1}:{2}, {3}:{4}", prefix, "diamond", player.Diamond(), "gold", player.Gold());
}

}  // namespace

void uiTestModeSetting::BuildSaveSlots() {
    SaveDB = nvEncryptDBMng::GetDB(kStore);
    SaveDB->OnChangeData.Subscribe(this, [this] { OnChangeSaveList(); });
    OnChangeSaveList();
}

std::string uiTestModeSetting::GetSaveData() const {
    const Player& player = *Player::inst();
    return Format("lv={0}&diamond={1}&gold={2}", player.GetLevel(), player.Diamond(), player.Gold());
}

// ---- The rows

void uiTestModeSetting::OnChangeSaveList() {
    if (!CloudGroup || !CloudPrefab) return;
    HideRowsFrom(CloudGroup, 0);
    m_nSaveDataCnt = 0;
    xSaveDataList = SaveDB->GetNewDictionary(kList);
    for (const auto& [id, record] : *xSaveDataList)
        m_nSaveDataIdx = std::max(m_nSaveDataIdx, AddCloudData(record.xValue.AsString()));
    Layout::Rebuild(*CloudGroup);
    if (m_lUpdateTime != 0) SaveDB->SetLong(kUpdateTime, std::exchange(m_lUpdateTime, 0));
    SetLoadCheckID(nullptr);
    SetSaveCheckID(nullptr);
}

int uiTestModeSetting::AddCloudData(const std::string& record) {
    Node* row = RowAt(CloudGroup, CloudPrefab, static_cast<size_t>(m_nSaveDataCnt++));
    const int id = row->GetComponent<testCloudStorage>()->Set(this, record);
    row->SetName(Format("Slot{0}", id));
    return id;
}

void uiTestModeSetting::SetLoadCheckID(const std::string* id) {
    if (id) {
        SaveDB->SetString(kLoadID, *id);
        SaveDB->Save();
    }
    const std::string marked = SaveDB->GetString(kLoadID);
    for (Node* row : CloudGroup->Children()) row->GetComponent<testCloudStorage>()->SetLoadChecked(marked);
}

void uiTestModeSetting::SetSaveCheckID(const std::string* id) {
    if (id) {
        SaveDB->SetString(kSaveID, *id);
        SaveDB->Save();
    }
    const std::string marked = SaveDB->GetString(kSaveID);
    for (Node* row : CloudGroup->Children()) row->GetComponent<testCloudStorage>()->SetSaveChecked(marked);
}

void uiTestModeSetting::RefreshCloudList() {
    for (Node* row : CloudGroup->Children()) row->GetComponent<testCloudStorage>()->RefreshUpdateTime();
    nvRivetMng::inst()->SaveDataList(Player::inst()->GetLoginID(), SaveDB->GetLong(kUpdateTime),
                                     Owned(this, [this](const HttpReply& reply) { OnSaveListResult(Reply(reply)); }));
}

void uiTestModeSetting::OnSaveListResult(const std::string& text) {
    const nvStrValue reply(text, '&');
    if (!IsOk(reply)) return;
    const std::optional<std::string> list = Codecs::FromBase64(reply.GetString("data"));
    // The list replaces ours only when it is a whole store; the rows follow through its change event.
    if (!list || !nvEncryptDB::IsWhole(*list)) return;
    m_lUpdateTime = reply.GetLong("utime");
    if (!SaveDB->ChangeData(*list)) m_lUpdateTime = 0;
}

// ---- Saving

void uiTestModeSetting::OnClickCloudNewSave() {
    GameSnd::Play("click");
    const int id = ++m_nSaveDataIdx;
    const std::string name = Format(Text("TEST_SLOT_NAME"), id);
    const Player& player = *Player::inst();
    const std::string record =
        testCloudStorage::NewRecord(id, name, player.GetLevel(), player.Diamond(), player.Gold());
    SaveData(id, name, record, true, false);
    AddCloudData(record);
    const std::string saved = std::to_string(id);
    SetSaveCheckID(&saved);
    Layout::Rebuild(*CloudGroup);
}

void uiTestModeSetting::SaveData(int id, const std::string& name, const std::string& record, bool bData, bool bDelete) {
    if (!bDelete) xSaveDataList->Update(std::to_string(id), record);
    SaveDB->Save(false);
    Player& player = *Player::inst();
    const std::string login = player.GetLoginID();
    const std::string list = StoreText(kStore);
    const auto postList = [this, login, list, bDelete] {
        nvRivetMng::inst()->SendData("SaveList", login, "", Player::inst()->GetLevel(), "", Title(), list,
                                     Owned(this, [this, bDelete](const HttpReply& reply) {
                                         if (!bDelete) OnSaveDataOkResult(true, Reply(reply));
                                     }));
    };
    if (!bData) return postList();
    // The list names the copy only once the server has taken it; a copy that was refused is reported as such.
    player.Save(false);
    nvRivetMng::inst()->SendSlot(login, id, player.GetLevel(), name, Title(), StoreText("Main"),
                                 Owned(this, [this, postList](const HttpReply& reply) {
                                     if (IsOk(nvStrValue(Reply(reply), '&'))) return postList();
                                     OnSaveDataOkResult(false, Reply(reply));
                                 }));
}

void uiTestModeSetting::OnSaveDataOkResult(bool saved, const std::string& text) {
    const nvStrValue reply(text, '&');
    if (!saved || !IsOk(reply)) return Main::Alert("#TEST_SAVE_FAILED");
    Main::Alert("#TEST_SAVE_DONE");
    SaveDB->SetLong(kUpdateTime, reply.GetLong("utime"));
}

void uiTestModeSetting::OpenChangeSaveName(testCloudStorage* row) {
    m_cChangeCloud = row;
    if (ChangeNameInput) ChangeNameInput->SetText(row->GetName());
    SetActiveIfAny(ChangeNameUI, true);
}

void uiTestModeSetting::OnChangeSaveNameOK() {
    SetActiveIfAny(ChangeNameUI, false);
    if (m_cChangeCloud && ChangeNameInput) m_cChangeCloud->SetName(ChangeNameInput->Text());
    m_cChangeCloud = nullptr;
}

void uiTestModeSetting::DeleteData(const std::string& id) {
    xSaveDataList->RemoveItem(id);
    SaveDB->Save();
    Layout::Rebuild(*CloudGroup);
    nvRivetMng::inst()->DeleteSlot(Player::inst()->GetLoginID(), Strings::ToInt(id));
}

// ---- Loading, which takes effect at the next start

bool uiTestModeSetting::TakeGameData(const std::string& data) {
    // Only a whole store, never an empty text; once the store has taken one it writes nothing more until the restart,
    // so that the game in memory cannot overwrite the copy on its way out.
    if (!nvEncryptDB::IsWhole(data) || !Player::DB2->SetData(data)) return false;
    Preferences::Save();
    showChangedExit();
    return true;
}

void uiTestModeSetting::LoadSlot(const std::string& id) {
    nvRivetMng::inst()->LoadSlot(
        Player::inst()->GetLoginID(), Strings::ToInt(id), Owned(this, [this, id](const HttpReply& text) {
            const nvStrValue reply(Reply(text), '&');
            const std::optional<std::string> data = Codecs::FromBase64(reply.GetString("data"));
            if (!IsOk(reply) || !data || !nvEncryptDB::IsWhole(*data)) return Main::Alert("#TEST_LOAD_FAILED");
            SetLoadCheckID(&id);
            Player::inst()->Save(false);
            if (!TakeGameData(*data)) return Main::Alert("#TEST_LOAD_FAILED");
            Main::AlertRestart("#TEST_LOAD_DONE", Owned(this, [this](const std::string& r) { OnLoadDataOkQuit(r); }));
        }));
}

void uiTestModeSetting::OnClickSaveData() {
    GameSnd::Play("click");
    Main::Confirm(Text("TEST_BASE_SAVE_ASK"), Owned(this, [this](const std::string& r) { OnSaveDataOk(r); }));
}

void uiTestModeSetting::OnSaveDataOk(const std::string& result) {
    if (result != "OK") return;
    Player& player = *Player::inst();
    player.Save(false);
    nvRivetMng::inst()->SendData(
        "Data", player.GetID(), "", player.GetLevel(), "", Title("base,"), StoreText("Main"),
        Owned(this, [this](const HttpReply& reply) { OnSaveDataOkResult(true, Reply(reply)); }));
}

void uiTestModeSetting::OnClickLoadData() {
    GameSnd::Play("click");
    Main::Confirm(Text("TEST_BASE_LOAD_ASK"), Owned(this, [this](const std::string& r) { OnLoadDataRequest(r); }));
}

void uiTestModeSetting::OnLoadDataRequest(const std::string& result) {
    if (result != "OK") return;
    nvRivetMng::inst()->LoadData(Player::inst()->GetID(),
                                 Owned(this, [this](const HttpReply& reply) { OnLoadDataOk(Reply(reply)); }));
}

void uiTestModeSetting::OnLoadDataOk(const std::string& text) {
    const nvStrValue reply(text, '&');
    const std::optional<std::string> data = Codecs::FromBase64(reply.GetString("data"));
    if (text.empty() || !IsOk(reply) || !data || !TakeGameData(*data)) return Main::Alert("#TEST_NO_DATA");
    Main::AlertRestart("#TEST_LOAD_DONE", Owned(this, [this](const std::string& r) { OnLoadDataOkQuit(r); }));
}

void uiTestModeSetting::OnClickCSDataLoad() {
    GameSnd::Play("click");
    if (!CSDataIdx) return;
    nvRivetMng::inst()->LoadCSData(CSDataIdx->Text(), Player::inst()->GetID(),
                                   Owned(this, [this](const HttpReply& reply) { OnLoadCSDataOk(Reply(reply)); }));
}

void uiTestModeSetting::OnLoadCSDataOk(const std::string& reply) {
    const size_t data = reply.find("data=");
    if (!reply.starts_with("result=OK") || data == std::string::npos) return Main::Alert("#TEST_NO_DATA");
    if (!TakeGameData(reply.substr(data + 5))) return Main::Alert("#TEST_NO_DATA");
    Main::AlertRestart("#TEST_LOAD_DONE", Owned(this, [this](const std::string& r) { OnLoadDataOkQuit(r); }));
}

void uiTestModeSetting::OnLoadDataOkQuit(const std::string&) {
    Main::Restart();
}
