#pragma once

#include "game/shell/GamePopup.h"

class uiAllCollection : public GamePopup {};
