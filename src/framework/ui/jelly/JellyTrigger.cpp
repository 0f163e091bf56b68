#include "framework/ui/jelly/JellyTrigger.h"

REGISTER_COMPONENT(JellyTrigger, Component);

void JellyTrigger::Describe(Schema<JellyTrigger>& schema) {
    schema.Optional("_jelly", &JellyTrigger::_jelly);
}

void JellyTrigger::Awake() {
    if (!_jelly) _jelly = GetComponent<nvScaleJelly>();
}
