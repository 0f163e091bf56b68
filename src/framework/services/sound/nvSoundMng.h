#pragma once

#include <map>
#include <string>

#include "framework/foundation/nvSingleton.h"
#include "framework/services/sound/GameSnd.h"

/// Gives GameSnd its settings, and plays looping ambience by key.
class nvSoundMng : public nvSingleton<nvSoundMng> {
public:
    static constexpr std::string_view COMPONENT_VERSION = "20250824.1";
    static constexpr std::string_view COMPONENT_NAME = "사운드 컴퍼넌트";

    static void Describe(Schema<nvSoundMng>& schema);

    /// Does nothing for a key that plays already.
    void PlayLoopSound(const std::string& addressableKey, float volume = 1);
    void StopLoopSound(const std::string& addressableKey);
    void StopAllLoopSounds();
    bool IsLoopSoundPlaying(const std::string& addressableKey) const { return m_loopSounds.contains(addressableKey); }

    bool IsNativeAndroid() const { return m_bNativeAndroid; }
    bool IsNativeIOS() const { return m_bNativeIOS; }

    std::string SoundDir{GameSnd::DefaultFolder};
    float TimeDelay = GameSnd::UsualGap;  ///< The least time between two plays of one effect.

protected:
    void OnSingletonAwake() override { GameSnd::Init(SoundDir, TimeDelay, m_bNativeAndroid); }
    void OnSingletonDestroy() override { StopAllLoopSounds(); }

private:
    bool m_bNativeAndroid = false;
    bool m_bNativeIOS = false;
    std::map<std::string, int> m_loopSounds;  // The mixer's voice for each key.
};
