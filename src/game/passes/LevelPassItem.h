#pragma once

#include <string>

#include "framework/ui/lists/nvRecycleCell.h"
#include "game/player/money/MoneyPanel.h"

class Button;
class Image;
class Label;
class uiPass;
struct CPassItem;

/// An item of a step's free reward when that is a list of them, as the beginner pass has.
class prefabBeginnerItem : public Component {
public:
    static void Describe(Schema<prefabBeginnerItem>& schema);

    void Set(const nvItemPtr& item);
    void SetDim(bool dim) { SetActive(!dim); }
    const nvItemPtr& Item() const { return m_cItem; }

private:
    void OnClickOpenCollection();

    Ref<Image> ItemImage;
    Ref<Label> NumText;
    Ref<Node> DetailInfo;
    nvItemPtr m_cItem;
};

/// One step of a pass's list: its number, its two rewards, the lock of a step not reached yet, the lock of a paid
/// reward not bought, and the spinner of an advert that is loading. Only the cells in sight exist; each reads its step
/// from its pass again whenever it is bound to one.
class LevelPassItem : public nvRecycleCell {
public:
    static void Describe(Schema<LevelPassItem>& schema);

    void OnUpdate() override;
    /// Takes the second reward of the step, once the pass allows it.
    void AdDiamondOk();
    bool IsRewardable() const;

private:
    void OnClickFreeDiamond();
    void OnClickAdDiamond();
    CPassItem* Step() const;
    uiPass* Owner();
    void SetLock(bool locked, bool bought);
    void SetFreeEnable(bool open);
    void SetAdEnable(bool open);
    void SetRewardLoading(bool on);
    void ChangeLanguage();
    /// Pops a check mark, then calls `done`.
    void PopCheck(Node* check, std::function<void()> done);

    std::string Pass;
    Ref<Node> DisableImage, EnableFree, DisableFree, DisableFreeCheck, EnableAd, DisableAd, DisableAdCheck;
    Ref<Node> EnableAdImage, RewardDisableImage, NewImage, NewADImage, PassLockImage, ItemList;
    Ref<Image> RewardItemImage, RewardItemADImage, RewardLoadingImage;
    Ref<Label> StepText, RewardText, RewardADText;
    Ref<Button> EnableAdButton;

    Ref<uiPass> m_uiPass;
};
