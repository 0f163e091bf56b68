#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "framework/foundation/cells/nvItem.h"
#include "framework/services/pools/zPrefabPool.h"
#include "game/orders/BarTile.h"

class AutoDelayShowHand;
class Image;
class Label;
class nvEncryptItemList;
class nvHourTimer;
class nvLongTouchDown;
struct nvFlyEffectSO;

/// The box at the head of the order bar, in which reward pieces wait for a free cell. It shows `Player::xQInven`, which
/// fills also while the board is away. Card packs wait there too, and are opened by the card album.
class mgQuestReward : public BarTile {
public:
    static void Describe(Schema<mgQuestReward>& schema);

    /// Queues a piece, at the front with `insert`, and raises no notice. An instant-draw chest becomes what it draws.
    static void QInven_Add(const std::string& id, bool insert = false);
    /// The entry that comes out next: a card pack, else a producer, else the newest. -1 for an empty queue.
    static int QInven_TopIndex();
    /// A new player sees the box from level 1, or once the item book has been shown; until then pieces wait unseen.
    static bool IsShownToPlayer();

    void Load();
    /// A count below 1 stands for the queue's own.
    void RefreshItem(int count = -1);
    /// Pops the box in, and says whether it was hidden.
    bool SetActive();
    using Component::SetActive;
    /// Queues a piece, and flies its icon here from a place in world units.
    void AddItemEffect(const std::string& id, Vec2 position, std::shared_ptr<nvFlyEffectSO> flight, float delay = 0);
    /// Takes out the next piece. False when nothing came out.
    bool OnClickRewardItem();

private:
    static constexpr const char* JOKER_CHECK_RETRY = "@retry";
    static constexpr float JOKER_RETRY_SEC = 5;
    static constexpr const char* CARDALBUM_EVENT = "CardAlbum";
    static constexpr const char* LOG_CARDPACK = "cardpack_tap";
    static constexpr int CARDPACK_SETTLE_MUL = 10;

    static nvEncryptItemList& Queue();
    static std::string IdAt(int index);
    /// The queue's length, less the icons that have not landed.
    static int ShownCount();

    void OnEnable() override;
    void OnDisable() override;
    bool PlaceOnBoard(int index);
    void RefreshAfterUse();
    void MakeHint_Refresh();
    void OnIconLanded(const std::string& id);

    // ---- Card packs (mgQuestReward.CardPacks.cpp)
    static bool IsJoker(const std::string& id);
    static int NowUnixMinute();
    static int CountCardPacks();
    bool CardPack_OnTap(int index);
    void CardPack_Open(int index);
    SpritePtr NextCardPack_PeekSprite() const;
    void NextCardPack_Open();
    bool CardPack_OnBlocked(const std::string& pack);
    bool CardPack_SettleNow(const std::string& result, const std::string& pack);
    static void CardPack_Log(const std::string& result, const std::string& pack, int before, bool always,
                             const std::vector<nvItemPtr>& rewards = {});
    static std::string CardPack_StateLog();
    static void QInven_StampJokers();
    static void QInven_MoveToCardPackTail(int index);
    bool JokerCardPack_TryOpenFlow(int index, bool forced);
    void JokerExpire_Check();
    void JokerTimer_Refresh();
    void OnJokerTimerEnd() { JokerExpire_Check(); }

    Ref<Node> EffImage, EffItemGroup;
    Ref<Image> ItemImage;
    Ref<Label> RewardNumText;
    Ref<nvLongTouchDown> LongTouchDown;
    Ref<nvHourTimer> JokerTimer;

    bool m_loaded = false;
    Ref<AutoDelayShowHand> m_cAutoDelayShowHand;
    zPrefabPool m_prefabRewardItem;
    int m_nItemNum = 0;
    /// The icons that still fly here.
    int m_nRefNum = 0;
    /// While the ceremony has the box open its next card pack.
    bool m_bAutoTap = false;
    Tween m_leaving;
    static inline bool s_bCardPackBlockLogged = false;
};
