#include "engine/ui/DrawBackwards.h"

REGISTER_COMPONENT(DrawBackwards, Component);
