#include "game/board/uiMerge/uiMerge.h"

#include "engine/scene/Schema.h"

REGISTER_COMPONENT(uiMerge, zViewBehaviour);

struct uiMerge::State {};

uiMerge::uiMerge() = default;
uiMerge::~uiMerge() = default;
