#include "game/board/mini/uiMergeMini.h"

#include <algorithm>
#include <ranges>

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/Graphic.h"
#include "framework/online/server/nvRivetMng.h"
#include "framework/services/G.h"
#include "framework/services/sound/GameSnd.h"
#include "framework/ui/effects/nvFlyEffectSO.h"
#include "game/board/BoardSaveEntry.h"
#include "game/board/feedback/BoardEffects.h"
#include "game/board/mgItem/mgItem.h"
#include "game/board/mini/mgSlotMini.h"
#include "game/board/mini/uiMergeMiniSetting.h"
#include "game/board/popups/uiNewMakeItem.h"
#include "game/player/ItemEnergy.h"
#include "game/player/Player/Player.h"
#include "game/player/money/MoneyPanel.h"
#include "game/player/money/MoneyStar.h"
#include "game/shell/Main/Main.h"
#include "game/tables/items/BookTables.h"
#include "game/tables/items/RewardTables.h"

REGISTER_COMPONENT(uiMergeMini, Component);

namespace {

constexpr const char* kHintCall = "StartAutoHint";
constexpr float kSecondsToFirstHint = 3, kSecondsAHint = 8;
/// How far a piece pulses while its reward scene plays.
constexpr float kPulse = 0.8f;
/// Pieces made up front: as many as the main board has cells.
constexpr int kPooledPieces = 63;
constexpr std::string_view kSaveName = "EMergeBoard";

}  // namespace

void uiMergeMini::Describe(Schema<uiMergeMini>& schema) {
    schema.Field("ContentItems", &uiMergeMini::ContentItems)
        .Field("ItemGroup", &uiMergeMini::ItemGroup)
        .Field("MergeGroup", &uiMergeMini::MergeGroup)
        .Field("SelectImage", &uiMergeMini::SelectImage)
        .Field("Effects", &uiMergeMini::Effects)
        .Field("MergeEffect", &uiMergeMini::MergeEffect)
        .Optional("Col", &uiMergeMini::Col)
        .Optional("Row", &uiMergeMini::Row)
        .Optional("IsQuestItemMerge", &uiMergeMini::IsQuestItemMerge)
        .Optional("MergeBonusRate", &uiMergeMini::MergeBonusRate)
        .Optional("Money", &uiMergeMini::Money)
        .Optional("Star", &uiMergeMini::Star)
        .Optional("Setting", &uiMergeMini::Setting)
        .Field("QuestOKFlyEffect", &uiMergeMini::QuestOKFlyEffect);
}

// ---- Opening, saving and loading

void uiMergeMini::Create() {
    m_bCreated = true;
    m_autoMake.Delay = Main::GetFloatCfg("autoMakeDelay");
    m_autoMake.Pause = Main::GetFloatCfg("autoMakeTime");
    m_nQuestOKCnt = Player::inst()->Quest_GetClearCnt();
    m_prefabItem.init(ItemGroup, "MiniBoardPiece", nullptr, kPooledPieces);

    const auto cells = ContentItems->GetComponentsInChildren<mgSlotMini>(Inactive::Include);
    for (int no = 0; no < Col * Row && no < std::ssize(cells); ++no) {
        mgSlotMini* slot = cells[no];
        slot->Set(no, this);
        m_listSlot.push_back(slot);
    }
    if (std::ssize(m_listSlot) < Col * Row)
        Log::Error("{}: {} cells for a board of {}", DebugName(), m_listSlot.size(), Col * Row);
    BindFeedback(Effects, SelectImage, MergeEffect);
    if (Setting) SetSlotColor(Setting->SlotOddColor, Setting->SlotEvenColor);
    m_nBoostInActiveNum = 0;
}

void uiMergeMini::Open(BoardType type, const std::string& eventId) {
    if (!m_bCreated) Create();
    const bool changed = type != m_enumBoardType || eventId != m_sBoardEventID;
    m_enumBoardType = type;
    m_sBoardEventID = eventId;
    if (changed) {
        Main::OnBackGroundMode.Subscribe(this, &uiMergeMini::SaveBoardItem);
        m_sprSeal = Main::GetSprite("packed", true);
        m_sprFixed = Main::GetSprite("fixed", true);
        Energy = type == BoardType::Event ? Player::inst()->EventEnergy : Player::inst()->Energy;
    }
    m_bChanged = false;
    InitAutoHint();
    CheckAutoHint();
    m_listMakePopItem.clear();
    for (mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (!slot->IsVoid() && slot->GetItem()->IsMakePopItem()) AddMakePopItem(slot->GetItem());
    }
}

void uiMergeMini::SaveBoardItem() {
    if (!m_bChanged || !m_xBoardData) return;
    Json entries = Json::Array();
    for (const mgSlot* slot : std::views::reverse(m_listSlot)) {
        if (!slot->IsVoid()) entries.Add(slot->GetSlotData());
    }
    m_xBoardData->SetString(entries.ToString());
    Player::inst()->Save();
    m_bChanged = false;
}

void uiMergeMini::LoadBoardItem(const std::optional<std::string>& text) {
    const std::string saved = text ? *text : m_xBoardData ? m_xBoardData->AsString() : std::string();
    StopAutoHint(true);
    m_dicBoardItemCnt.clear();
    for (mgSlot* slot : m_listSlot) slot->SetVoid(true);
    m_dicBoardItemCnt.clear();

    if (!saved.empty()) {
        const Json entries = Json::Parse(saved);
        if (!entries.IsArray()) Log::Warning("{}: the saved board cannot be read", kSaveName);
        if (entries.IsArray())
            for (const Json& entry : std::views::reverse(entries.Items()))
                PlaceSavedEntry(*this, entry, kSaveName, false);
    }
    checkAllBoardQuest();
    InitAutoHint();
    CheckAutoHint();
    m_bChanged = false;
}

void uiMergeMini::OnChangeBoardSlot(bool save) {
    m_bChanged = true;
    if (save) SaveBoardItem();
}

void uiMergeMini::SetSlotColor(Color odd, Color even) {
    for (const Ref<mgSlot>& slot : m_listSlot)
        static_cast<mgSlotMini&>(*slot).SetSlotColor(slot->GetNo() % 2 == 0 ? odd : even);
}

mgSlotMini* uiMergeMini::GetMiniSlot(int no) const {
    return static_cast<mgSlotMini*>(GetSlot(no));
}

Ref<mgItem> uiMergeMini::GetItem(const std::string& id) {
    return m_prefabItem.NewPrefab(0, 0, id)->GetComponent<mgItem>();
}

MergeBoard::SpriteHandle uiMergeMini::GetSprite(std::string_view id, bool nullCheck) const {
    return Main::GetSprite(id, nullCheck);
}

// ---- The mission's pieces and the board's counts

void uiMergeMini::ClearQuestItem() {
    m_dicQuestItemCnt.clear();
}

void uiMergeMini::AddCntQuestItem(const std::string& id) {
    if (++m_dicQuestItemCnt[id] == 1) checkAllBoardQuest();
}

void uiMergeMini::SubCntQuestItem(const std::string& id) {
    const auto found = m_dicQuestItemCnt.find(id);
    if (found == m_dicQuestItemCnt.end()) return Log::Error("SubCntBoardItem::: {}", id);
    if (--found->second == 0) checkAllBoardQuest();
}

bool uiMergeMini::IsExistQuestItem(const std::string& id) const {
    const auto found = m_dicQuestItemCnt.find(id);
    return found != m_dicQuestItemCnt.end() && found->second > 0;
}

void uiMergeMini::checkAllBoardQuest() {
    for (mgSlot* slot : m_listSlot) slot->CheckQuest();
}

void uiMergeMini::AddCntBoardItem(const std::string& id) {
    ++m_dicBoardItemCnt[id];
    m_bChanged = true;
}

void uiMergeMini::SubCntBoardItem(const std::string& id, bool) {
    if (const auto found = m_dicBoardItemCnt.find(id); found != m_dicBoardItemCnt.end()) --found->second;
    m_bChanged = true;
}

int uiMergeMini::GetCountBoardItem(const std::string& id) const {
    const auto found = m_dicBoardItemCnt.find(id);
    return found == m_dicBoardItemCnt.end() ? 0 : found->second;
}

bool uiMergeMini::AddItem(Vec2 position, const std::string& id, float fCreateTime) {
    mgSlot* free = GetVoidSlot(position);
    if (!free) {
        ShakeBoard(0.7f, true);
        return false;
    }
    if (!free->SetItem(id, true, false)) return false;
    free->CheckChest();
    free->Charge(position, fCreateTime);
    return true;
}

// ---- Drags, hints and hold-to-make

void uiMergeMini::BeginDrag(mgSlot* slot) {
    StopAutoHint(true);
    m_dragItem = slot;
    m_nDragNo = m_nSelectSlotNo = slot->GetNo();
    SetInfoItem(slot, true);
    MarkBoostTargets(slot);
}

void uiMergeMini::EndDrag(mgSlot* slot) {
    CheckAutoHint();
    EndBoostTargets(slot);
}

void uiMergeMini::SetInfoItem(mgSlot* slot, bool drag) {
    if (!slot || slot->IsVoid()) {
        m_nSelectSlotNo = -1;
        UnSelectItem();
        slot = nullptr;
    }
    if (OnActionInfoItem) OnActionInfoItem(slot, drag);
}

void uiMergeMini::CheckAutoHint(mgItem* piece) {
    if (piece) {
        if (m_cAutoHint && (m_cAutoHint->ItemA == piece || m_cAutoHint->ItemB == piece)) StopAutoHint(false);
        m_cAutoHint.reset();
        m_nAutoHintListNum = -1;
    }
    CancelInvoke(kHintCall);
    if (ActiveInHierarchy()) Invoke(kHintCall, kSecondsToFirstHint, [this] { StartAutoHint(); });
}

void uiMergeMini::StopAutoHint(bool cancelRestart) {
    HideHint(m_cAutoHint);
    if (cancelRestart) CancelInvoke(kHintCall);
}

void uiMergeMini::InitAutoHint() {
    m_cAutoHint.reset();
    m_nAutoHintStep = 0;
    m_nAutoHintListNum = -1;
}

void uiMergeMini::StartAutoHint() {
    MakeAutoHint();
    if (m_nAutoHintListNum <= 0) return;
    StopAutoHint(false);
    const CAutoHint& hint = m_listAutoHint[m_nAutoHintStep++ % m_nAutoHintListNum];
    if (!hint.ItemA || !hint.ItemB) return InitAutoHint();
    ShowHint(hint);
    m_cAutoHint = hint;
    Invoke(kHintCall, kSecondsAHint, [this] { StartAutoHint(); });
}

void uiMergeMini::MakeAutoHint() {
    if (m_nAutoHintListNum != -1 || m_nQuestOKCnt < 1) return;
    m_nAutoHintListNum = 0;
    std::vector<CAutoHint> hints;
    FindHintPairs(hints, [](const mgSlot& slot) {
        return !slot.IsVoid() && !slot.IsBubble() && !slot.IsSeal() && !slot.IsMaxLevel();
    });
    // Without a pair the last list stays, with none of it shown.
    if (hints.empty()) return;
    m_listAutoHint = std::move(hints);
    RankHints(m_listAutoHint);
    m_nAutoHintListNum = static_cast<int>(m_listAutoHint.size());
}

void uiMergeMini::StartAutoMake(mgSlot* slot) {
    m_autoMake.Start(slot);
}

void uiMergeMini::StopAutoMake() {
    m_autoMake.Stop();
}

void uiMergeMini::Update() {
    StepAutoMake(m_autoMake);
}

// ---- Feedback

void uiMergeMini::ShakeBoard(float strength, bool boardFull) {
    if (!m_vec3BoardPos) m_vec3BoardPos = MergeGroup->AnchoredPosition();
    ShakeBody(MergeGroup, *m_vec3BoardPos, strength, boardFull);
}

void uiMergeMini::OpenNewItem(const std::string& id) {
    if (const auto popup = Main::GetUI<uiNewMakeItem>("NewMakeItem")) popup->Open(id);
}

// ---- Rewards and contents

bool uiMergeMini::CheckItemRewardTabTab(mgSlot* slot, Action reward) {
    if (static_cast<mgSlotMini*>(slot)->IsQuestItem()) {
        if (OnActionQuestItem) OnActionQuestItem(slot);
        return true;
    }
    return PayRewardOnTap(slot, std::move(reward), kPulse);
}

bool uiMergeMini::CheckItemRewardMerge(mgSlot* slot, Action reward) {
    if (static_cast<mgSlotMini*>(slot)->IsQuestItem()) {
        EffectText("#get", slot->Position());
        return false;
    }
    return PayRewardOnMerge(slot, std::move(reward), kPulse);
}

bool uiMergeMini::ItemReward(mgSlot* slot) {
    const CBookItemReward* row = GetItemReward(slot->GetID());
    if (!row) return false;
    if (slot->IsMaxLevel()) HideEffectText("get");
    Effect(G::Capitalize(slot->GetName()), slot->Position());
    if (PayPoints(*row, slot->Position()) && row->IsMaxLv) GameSnd::Play("max_item_get");
    Main::StageLog("merge:" + row->StageLog);
    CheckAutoHint(slot->GetItem());
    return true;
}

std::optional<std::deque<std::string>> uiMergeMini::GetPopItem(const std::string& chestId, bool withDiamonds) const {
    std::deque<std::string> contents;
    const CChestItem* chest = GetChestItem(chestId);
    if (!chest) return contents;
    const std::string id = Strings::Replace(chestId, "_open", "");
    const int draws = chest->xNum.AsInt() + (withDiamonds ? chest->xNumBonus.AsInt() : 0);
    for (const nvEncrypt& drawn :
         nvRivetMng::inst()->GetProbabilityQueue(chest->xItems, ChainOf(id), LevelOf(id), draws))
        contents.push_back(drawn.AsString());
    return contents;
}
