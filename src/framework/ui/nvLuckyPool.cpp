#include "framework/ui/nvLuckyPool.h"

REGISTER_COMPONENT(nvLuckyPool, Component);
