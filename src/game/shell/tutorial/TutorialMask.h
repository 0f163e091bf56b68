#pragma once

/// Bit numbers in the saved set of finished tutorials. They convert to `int`, since quest events bring their own.
namespace TutorialMask {
enum : int {
    None = 0,
    Bubble = 1,
    MakeHP = 2,
    Box = 3,
    Play = 6,
    Donut = 7,
    Collection = 8,
    Inventory = 10,
    BackPack4 = 12,
    Pizza6 = 13,
    CatFood5 = 14,
    DogFood5 = 15,
    Cauldron4 = 16,
    Award4 = 21,
    Award4_Clear,
    Smile4,
    Smile4_Clear,
    Trophy4,
    Trophy4_Clear,
    Bouquet4,
    Bouquet4_Clear,
    Capsule4,
    Capsule4_Clear,
    Mask4,
    Mask4_Clear,
    Scroll4,
    Scroll4_Clear,
    Yoga4,
    Yoga4_Clear,
    Fishing4,
    Fishing4_Clear,
    Fountain4,
    Fountain4_Clear,
    Artcon4,
    Artcon4_Clear,
    DailyChallenge = 65,
    FriendInvite = 66,
    CheckIn = 67,
    QuestDaily = 68,
    Ranking = 69,
    SupriseCapsule = 70,
    AllGet_Cat = 71,
    AllGet_Cat_Free1 = 72,
    AllGet_Cat_Buy = 73,
    PowerMode2X = 75,
    PowerMode2X_Clear = 76,
    SupriseGift = 80,
};
}

/// Bit numbers in the saved set of popups that show only once.
namespace PopUpMask {
enum : int { None = 0, Board7Extend = 1 };
}
