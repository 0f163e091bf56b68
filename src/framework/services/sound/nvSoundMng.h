#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/foundation/nvSingleton.h"
#include "framework/services/sound/GameSnd.h"

class nvAddressableMng;
struct SoundClip;

/// Gives GameSnd its settings, and plays looping ambience by key. The ambience comes through the addressable manager on
/// the same node, so it needs `IsAddressables`.
class nvSoundMng : public nvSingleton<nvSoundMng> {
public:
    static constexpr std::string_view COMPONENT_VERSION = "20250824.1";
    static constexpr std::string_view COMPONENT_NAME = "사운드 컴퍼넌트";

    static void Describe(Schema<nvSoundMng>& schema);

    /// Does nothing for a key that plays already. The sound starts once it has loaded, unless it is stopped first.
    void PlayLoopSound(const std::string& addressableKey, float volume = 1);
    void StopLoopSound(const std::string& addressableKey);
    void StopAllLoopSounds();
    bool IsLoopSoundPlaying(const std::string& addressableKey) const;
    /// A name without an ending is a ".wav". `done` gets nothing when there is no such sound, or no addressables.
    void LoadSoundAddressable(std::string name, std::function<void(std::shared_ptr<const SoundClip>)> done);

    bool IsNativeAndroid() const { return m_bNativeAndroid; }
    bool IsNativeIOS() const { return m_bNativeIOS; }

    std::string SoundDir{GameSnd::DefaultFolder};
    float TimeDelay = GameSnd::UsualGap;  ///< The least time between two plays of one effect.
    bool IsAddressables = false;

protected:
    void OnSingletonAwake() override { GameSnd::Init(SoundDir, TimeDelay, m_bNativeAndroid); }
    void OnSingletonDestroy() override { StopAllLoopSounds(); }

private:
    void PlayLoopSoundInternal(const std::string& soundKey, const SoundClip& clip, float volume);

    bool m_bNativeAndroid = false;
    bool m_bNativeIOS = false;
    std::map<std::string, int> m_loopSounds;      // The mixer's voice for each key.
    std::map<std::string, float> m_loopsLoading;  // The volume of each key whose sound is on its way.
};
