#pragma once

#include <string>

/// The device's own low-latency sound player. Paths are relative to the packaged files. A result is the sound's id,
/// or -1 when it was refused.
class NativeSound {
public:
    virtual ~NativeSound() = default;

    virtual int PreloadEffect(const std::string& path) = 0;
    virtual int PlayEffect(const std::string& path, float volume) = 0;
    virtual int PlayMusic(const std::string& path, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
};
