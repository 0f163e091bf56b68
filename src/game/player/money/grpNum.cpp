#include "game/player/money/grpNum.h"

#include "engine/core/Format.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(grpNum, Component);

void grpNum::Describe(Schema<grpNum>& schema) {
    schema.Field("NumText", &grpNum::NumText).Field("ShowMaxNum", &grpNum::ShowMaxNum);
}

bool grpNum::SetNum(int n) {
    SetActive(n > 0);
    NumText->SetText(n > ShowMaxNum ? Format("+{0}", ShowMaxNum) : std::to_string(n));
    return n > 0;
}
