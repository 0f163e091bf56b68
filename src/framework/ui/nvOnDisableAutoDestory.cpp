#include "framework/ui/nvOnDisableAutoDestory.h"

REGISTER_COMPONENT(nvOnDisableAutoDestory, Component);

void nvOnDisableAutoDestory::Describe(Schema<nvOnDisableAutoDestory>& schema) {
    schema.Field("OnDisableAutoDestory", &nvOnDisableAutoDestory::OnDisableAutoDestory);
}

void nvOnDisableAutoDestory::OnDisable() {
    if (OnDisableAutoDestory) GetNode()->Destroy();
}
