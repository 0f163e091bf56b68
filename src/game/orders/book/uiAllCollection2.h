#pragma once

#include "game/shell/GamePopup.h"

class uiAllCollection2 : public GamePopup {};
