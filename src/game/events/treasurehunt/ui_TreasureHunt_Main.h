#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/random/nvWell512.h"
#include "game/events/common/nvUIEventHooks.h"
#include "game/events/common/nvUIEventMain.h"
#include "game/events/treasurehunt/CTreasureHuntEventManager.h"
#include "game/events/treasurehunt/TreasureHuntGate.h"

/// The treasure hunt: each run plays one theme, a row of gates. A gate is a grid of blocks with treasure items hidden
/// under them; each dig breaks one block for a unit of the event's currency, and an item is found once no block covers
/// it. A gate whose items are all found opens, and its reward waits for the player's tap. The main keeps the rules
/// and the run's keys; every step is written before anything moves on screen, so a kill never loses or repeats one.
class ui_TreasureHunt_Main : public nvUIEventMain {
public:
    static void Describe(Schema<ui_TreasureHunt_Main>& schema) {}
    static constexpr const char* kEventName = "TreasureHunt";
    static constexpr const char* kTheme = "Theme";
    static constexpr const char* kItemProgress = "ItemProgress";
    static constexpr const char* kBlockProgress = "BlockProgress";
    static constexpr const char* kBlockSeed = "BlockSeed";
    static constexpr const char* kUnpaid = "Unpaid";
    static constexpr const char* kEventIndex = "EventIndex";
    static constexpr const char* kLogCode = "nvevent";
    /// The live main, or null.
    static inline Ref<ui_TreasureHunt_Main> inst;

    void UIEvent_Init() override;
    void UIEvent_Reset(bool bRepeat) override;
    void UIEvent_Action(nvUIEventAction action, const std::any& obj) override {}

    const CTreasureHuntEventManager& TreasureHuntEventManager() const { return m_tables; }
    /// For tests: tables in place of the shipped ones.
    void SetTables(CTreasureHuntEventManager tables);

    int GetThemeIndex() const { return GetIntDB(kTheme); }
    const CTreasureHuntEvent* CurrentEvent() const { return m_tables.GetCurEvent(GetThemeIndex()); }
    /// Whether the run can be played: its timer runs and its theme has a row.
    bool ExistEvent() const;
    int GateCount() const;
    /// The index of the current gate: the gates collected so far.
    int GateIndex() const;
    nvItemPtr GateReward(int index) const;
    const CTreasureHuntCat* CurrentCat() const;

    /// Writes the first keys of a run the first time, and builds the current gate when there is none or the one
    /// built is fully found. Null once every gate is collected, or when the gate cannot be built.
    TreasureHuntGate* SetupGate();
    TreasureHuntGate* CurrentGate() { return m_gate ? &*m_gate : nullptr; }
    /// Forgets the gate built, so that the next set-up reads the save again (as a new process would).
    void DropGate() { m_gate.reset(); }

    /// Pays one dig; false when refused (too few items, or the run is over: the framework then shows the way on).
    bool UseHammer();
    struct DigResult {
        bool paid = false;
        /// The items found by this dig, by their index in the gate.
        std::vector<int> found;
    };
    /// Breaks a covered block: pays, records the block and the items it frees, and saves, all before anything moves.
    DigResult Dig(int x, int y);
    /// Records as found any item that no block covers any longer: what a kill cut short. Gives their indexes.
    std::vector<int> RecordFinds();

    int GetBlockImageRandomSeed();
    void ResetBlockImageRandomSeed() { SetIntDB(kBlockSeed, 0); }

    /// A gate whose items are all found opens: its reward is kept as unpaid until the player collects it.
    bool OpenGate();
    void TreasureHuntUnpaid_Set(const nvItemPtr& reward);
    /// Empties the record; true when the reward is still to be paid (not paid by the settlement).
    bool TreasureHuntUnpaid_Take();
    /// The collect tap: the next gate becomes current and the opened gate's reward is paid, once, unless the
    /// settlement paid it. `done` runs after the reward was shown; with `deferDisplay` it waits for ReleaseReward.
    /// False when the current gate is not open.
    bool Collect(std::function<void()> done, bool deferDisplay);
    void ReleaseReward();

    /// Every gate of the theme is collected.
    bool IsAllClear() const;
    /// Ends the theme once all is clear: the run repeats (state Play) or finishes. False when not due.
    bool OnAllClearEvent();
    /// 0 to 100: the gates collected and the found part of the current one.
    float GetGaugePercent() const;

    /// What the event's settlement pays: a gate reward left unpaid, marked settled first.
    static std::vector<nvItemPtr> Settle(const nvUIEventHookContext& context);

private:
    void Save() const;
    void Log(const std::string& text) const;

    CTreasureHuntEventManager m_tables;
    std::optional<TreasureHuntGate> m_gate;
    int m_gateIndex = -1;
    nvWell512 m_placing;
    std::weak_ptr<struct RewardQueueItem> m_deferred;
};
