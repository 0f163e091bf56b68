#include "game/board/mini/uiMergeMiniSetting.h"

REGISTER_COMPONENT(uiMergeMiniSetting, Component);

void uiMergeMiniSetting::Describe(Schema<uiMergeMiniSetting>& schema) {
    schema.Optional("SlotOddColor", &uiMergeMiniSetting::SlotOddColor)
        .Optional("SlotEvenColor", &uiMergeMiniSetting::SlotEvenColor);
}
