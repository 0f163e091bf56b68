#pragma once

// The states of the player's timed features. They are saved as numbers, so they convert to `int`.

/// The surprise capsule, the event bonuses and dance time. `Start` is only passed in; it is stored as `Play`.
namespace EventState {
enum : int { None = 0, Prepare = 1, Ready = 127, Start = 128, Play = 129, End = 130, Wait = 131 };
}

/// The merge event: waiting for a quiet moment, telling its story, being played, all missions cleared.
namespace EventMergeState {
enum : int { None = 0, Prepare = 1, Ready = 2, Start = 5, End = 9 };
}

/// The timed package offers. The weekend pack has a second stage, and its own end.
namespace OfferState {
enum : int { NotOffered = -1, MayStart = 0, Running = 1, SecondStage = 2, Ended = 3, WeekendEnded = 9 };
}
