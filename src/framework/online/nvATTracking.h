#pragma once

/// The question whether the app may track the player. This platform asks none: the answer is always there, and is yes.
class nvATTracking {
public:
    static bool IsIOS14() { return false; }
    static bool IsDetermined() { return true; }
    static bool IsNotDetermined() { return false; }
    static bool IsAuthorization() { return true; }
    static void RequestAuthorizationTracking() {}
};
