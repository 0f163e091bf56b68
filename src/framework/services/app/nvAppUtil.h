#pragma once

#include <functional>

class nvAppUtil {
public:
    /// Has the app start again once it has ended, runs `exit` and quits.
    static void Restart(const std::function<void()>& exit = {});
};

class AndroidVersion {
public:
    /// The device's API level.
    static int SDK_INT();
};
