#include "engine/audio/Audio.h"
#include "platform/NativeSound.h"
#include "platform/Platform.h"

namespace {

/// On a desktop the engine's mixer is quick enough.
class DesktopNativeSound : public NativeSound {
public:
    int PreloadEffect(const std::string& path) override { return Mixer().Preload(path) ? 0 : -1; }
    int PlayEffect(const std::string& path, float volume) override { return Mixer().Play(path, volume); }
    int PlayMusic(const std::string& path, bool loop) override { return Mixer().PlayMusic(path, loop) ? 0 : -1; }
    void StopMusic() override { Mixer().StopMusic(); }
    void PauseMusic() override { Mixer().PauseMusic(); }
    void ResumeMusic() override { Mixer().ResumeMusic(); }

private:
    static Audio& Mixer() { return Stage::System<Audio>(); }
};

}  // namespace

PLATFORM_SERVICE(NativeSound, DesktopNativeSound);
