#include "game/tables/TablePlayer.h"

#include "game/player/Player/Player.h"

TablePlayer TablePlayer::Live() {
    return {.DB2 = Player::DB2,
            .GetLevel = [] { return Player::inst()->GetLevel(); },
            .CheckDateOrMore = [](const std::string& date) { return Player::inst()->CheckDateOrMore(date); },
            .MarkFound = [](const std::string& pieceId) { Player::inst()->CheckMergeFindFlag(pieceId); }};
}
