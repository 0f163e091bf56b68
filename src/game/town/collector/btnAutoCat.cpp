#include "game/town/collector/btnAutoCat.h"

#include "engine/ui/Label.h"
#include "framework/services/text/nvInteger.h"
#include "game/town/uiLobby/uiLobby.h"

REGISTER_COMPONENT(btnAutoCat, Component);

void btnAutoCat::Describe(Schema<btnAutoCat>& schema) {
    schema.Field("RewardNum", &btnAutoCat::RewardNum)
        .Field("NumText", &btnAutoCat::NumText)
        .Field("HandImage", &btnAutoCat::HandImage);
}

void btnAutoCat::Awake() {
    GetComponentInParent<uiLobby>()->OnChangeManagerReward.Subscribe(this, &btnAutoCat::setNum);
    setNum(0);
}

void btnAutoCat::setNum(int number) {
    m_nNum = number < 0 ? m_nNum + number : number;
    HandImage->SetActive(number > 0);
    RewardNum->SetActive(m_nNum > 0);
    NumText->SetText(nvInteger::ToComma(m_nNum));
}
