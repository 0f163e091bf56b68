#include "framework/services/app/nvSingletonMng.h"

REGISTER_COMPONENT(nvSingletonMng, Component);

void nvSingletonMng::Describe(Schema<nvSingletonMng>& schema) {
    schema.Field("_isPersistent", &nvSingletonMng::_isPersistent);
}

void nvSingletonMng::Awake() {
    if (inst) return GetNode()->Destroy();
    inst = this;
    if (_isPersistent) GetNode()->MakePersistent();
}
