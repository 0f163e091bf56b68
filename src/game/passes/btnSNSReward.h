#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"

class Label;
class MoneyPanel;
class nvEncryptDictionary;
class uiOption;
struct CSNSReward;

/// A social link on the options screen that pays its diamonds once: the tap opens the page, and the return to the
/// game pays.
class btnSNSReward : public Component {
public:
    static void Describe(Schema<btnSNSReward>& schema);

    void Check(uiOption* options);
    void OnClickOpenLink();
    /// Pays the diamonds unless this network has paid already.
    void SetReward(MoneyPanel* money);
    bool IsRewarded() const;

    std::string SNSName;
    Ref<Node> DiamondGroup;
    Ref<Label> DiamondText;

private:
    uiOption* m_cOptionUI = nullptr;
    CSNSReward* SNSReward = nullptr;
    std::shared_ptr<nvEncryptDictionary> xDicSNSReward;
};
