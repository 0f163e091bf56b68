#include "framework/ui/fades/nvFadeOld.h"

REGISTER_COMPONENT(nvFadeOld, zFade);

void nvFadeOld::Describe(Schema<nvFadeOld>& schema) {
    schema.Field("DelayTime", &nvFadeOld::DelayTime);
}
