#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"

struct Sprite;
struct nvItem;

/// What the game asks of the card album. The album answers through the event centre's named calls
/// ("CardAlbum.<call>", by `RewardQueueManager::CallCardAlbum`, whose arguments and answers are the centre's values);
/// these typed functions are the only place that builds those values or reads them back, so that a caller cannot pass
/// or read the wrong kind. Until the album files its calls, each answers nothing: false, empty, 0 or no step.
namespace CardAlbumCalls {

using Action = std::function<void()>;
/// A part of a ceremony that the album plays; empty when it plays none.
using Step = std::function<Routine()>;
using SpritePtr = std::shared_ptr<const Sprite>;

// ---- The reward queue and the ceremony
bool HasPendingAlbumCompletion();
/// True when the album takes over the idle queue, and calls `resume` once it is done.
bool OnRewardQueueIdle(Action resume);
bool IsCycleClosing();
void HideRecyclePointUI();
void MarkMiniAlbumRewarded(const std::string& album);
/// Without an album id, the album chooses.
void OpenMiniAlbumCeremony(const std::optional<std::string>& album);
bool IsMorphCardPack(const std::string& pack);
/// `opening` names this pack among those of its id: an opening cut short replays for it alone.
Step OpenCardPackRoutine(const Ref<Node>& tile, const Ref<Node>& touchToCollect, const Ref<Node>& centre,
                         const std::string& pack, int count, const std::string& source,
                         const std::string& opening = {});
/// True when the album has granted that pack's cards and waits to show its opening again: the pack was being opened
/// when the last run ended, and its cards were not collected.
bool HasPendingOpen(const std::string& pack, const std::string& opening);
/// True when the album collects the cards on its own, at that speed.
bool CollectCardsAsync(const Ref<Node>& touchToCollect, float speed);
Step CollectCardsRoutine(const Ref<Node>& touchToCollect);

// ---- The order bar's card packs
bool OpenAlbumIfCycleClosing();
bool IsJokerCardPack(const std::string& pack);
bool OpenJokerFlow(const std::string& pack, Node* owner, const SpritePtr& sprite, const Action& useLater,
                   const Action& useNow, const Action& closed, bool forced);
/// The joker pack whose time ran out, "retry" to look again later, or empty.
std::string CheckJokerExpired(Node* owner);
int64_t GetJokerExpireTime(const std::string& pack);
void RecordPackGain(const std::string& pack, const std::string& source, int count);
/// Records each card pack among the items, with its count, as gained by that route ("iap" for a purchase).
void RecordPackGains(const std::vector<std::shared_ptr<nvItem>>& items, const std::string& route);

}  // namespace CardAlbumCalls
