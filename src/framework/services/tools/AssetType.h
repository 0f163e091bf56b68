#pragma once

/// The kinds of reward that the top panels and the flying icons show.
enum class AssetType {
    gold,
    star,
    item_Match,
    item_Shuffle,
    item_AddTime,
    item_AddTurn,
    hidden_Item,
    golddouble_time,
    stage_free_time,
    stage_free_ticket,
};
