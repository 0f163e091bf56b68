#include "framework/ui/fades/zOutSideMask.h"

REGISTER_COMPONENT(zOutSideMask, Image);
