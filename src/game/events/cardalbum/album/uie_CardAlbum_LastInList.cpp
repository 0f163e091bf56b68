#include "game/events/cardalbum/album/uie_CardAlbum_LastInList.h"

REGISTER_COMPONENT(uie_CardAlbum_LastInList, Component);
