#include "game/tables/TablePlayer.h"

#include "framework/foundation/stores/nvEncryptDBMng.h"

TablePlayer TablePlayer::Live() {
    return {.DB2 = nvEncryptDBMng::GetDB("Main"),
            .GetLevel = [] { return 0; },
            .CheckDateOrMore = [](const std::string&) { return true; },
            .MarkFound = [](const std::string&) {}};
}
