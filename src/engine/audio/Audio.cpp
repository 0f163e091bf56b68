#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Unbuilt.h"

namespace {

constexpr int SampleRate = 44100;
constexpr int BufferFrames = 512;
constexpr int ChannelCount = 32;
constexpr size_t HistoryLength = 512;

using Frame = std::array<int16_t, 2>;
using Chunk = std::unique_ptr<Mix_Chunk, decltype([](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); })>;
using Track = std::unique_ptr<Mix_Music, decltype([](Mix_Music* music) { Mix_FreeMusic(music); })>;

/// "Sounds/click.wav" is "Sounds/click".
std::filesystem::path WithoutEnding(std::string_view name) {
    std::filesystem::path file(name);
    if (const auto ending = file.extension(); ending == ".wav" || ending == ".mp3" || ending == ".ogg")
        file.replace_extension();
    return file;
}

/// "Sounds/click.wav" is "click".
std::string BareName(std::string_view name) {
    return WithoutEnding(name).filename().string();
}

/// The name a sound is played under. An event's own sounds are kept under their path ("UIEvent/TownBingo/Clear"),
/// so two events may each have a "Clear": the longest end of the path that the content has is the sound
/// ("Sounds/UIEvent/TownBingo/Clear.wav" finds it too), and a path that it lacks plays the sound of its bare name.
std::string SoundName(std::string_view name) {
    const std::filesystem::path path = WithoutEnding(name).relative_path();
    std::vector<std::string> parts;
    for (const auto& part : path) parts.push_back(part.string());
    for (std::size_t first = 0; first + 1 < parts.size(); ++first) {
        std::string kept = parts[first];
        for (std::size_t part = first + 1; part < parts.size(); ++part) kept += "/" + parts[part];
        for (const char* place : {"sounds", "music"})
            if (Files::Exists(Paths::Content() / place / (kept + ".wav"))) return kept;
    }
    return parts.empty() ? std::string() : parts.back();
}

int MixerVolume(float volume) {
    return static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME);
}

/// The mixer has no pitch of its own, so a pitched effect plays a stretched copy.
std::vector<Frame> Resample(const Mix_Chunk& chunk, float pitch) {
    const auto* source = reinterpret_cast<const Frame*>(chunk.abuf);
    const size_t count = chunk.alen / sizeof(Frame);
    std::vector<Frame> frames;
    for (double at = 0; at + 1 < static_cast<double>(count); at += pitch) {
        const auto index = static_cast<size_t>(at);
        Frame& frame = frames.emplace_back();
        for (size_t side = 0; side < frame.size(); ++side) {
            frame[side] = static_cast<int16_t>(
                std::lerp(source[index][side], source[index + 1][side], at - static_cast<double>(index)));
        }
    }
    return frames;
}

}  // namespace

struct Audio::Mixer {
    struct Effect {
        std::filesystem::path File;  ///< Empty when there is none.
        Chunk Samples;
    };

    struct Channel {
        Voice Playing = 0;
        std::vector<Frame> PitchedFrames;
        Chunk Pitched;
    };

    ~Mixer() {
        if (!IsOpen) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Music.reset();
        Channels = {};
        Effects.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Music may be played as an effect and the other way round, so both folders are searched.
    std::filesystem::path FindFile(const std::string& name, const char* folder, const char* otherFolder) {
        for (const char* place : {folder, otherFolder}) {
            auto file = Paths::Content() / place / (name + ".wav");
            if (Files::Exists(file)) return file;
        }
        // A name that the content lacks is a fault, as a misspelt screen is, unless its feature is not built yet.
        Unbuilt::Missed(std::string_view(folder) == "music" ? "music" : "sound", name);
        return {};
    }

    const std::string& NameOf(std::string_view name) {
        auto found = Names.find(name);
        if (found == Names.end()) found = Names.emplace(std::string(name), SoundName(name)).first;
        return found->second;
    }

    const Effect& LoadEffect(const std::string& name) {
        const auto [entry, isNew] = Effects.try_emplace(name);
        Effect& effect = entry->second;
        if (isNew) effect.File = FindFile(name, "sounds", "music");
        if (IsOpen && !effect.Samples && !effect.File.empty()) {
            effect.Samples.reset(Mix_LoadWAV(effect.File.c_str()));
            if (!effect.Samples) Log::Warning("{}: {}", std::exchange(effect.File, {}).string(), Mix_GetError());
        }
        return effect;
    }

    void Sound(Voice voice, Mix_Chunk& samples, float volume, float pitch, bool loop) {
        const int index = Mix_GroupAvailable(-1);
        if (index < 0) return;
        Channel& channel = Channels[index];
        channel = {};
        channel.Playing = voice;
        if (pitch != 1) {
            channel.PitchedFrames = Resample(samples, Clamp(pitch, 0.25f, 4.f));
            channel.Pitched.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(channel.PitchedFrames.data()),
                                                    static_cast<Uint32>(channel.PitchedFrames.size() * sizeof(Frame))));
        }
        Mix_Volume(index, MixerVolume(volume));
        Mix_PlayChannel(index, channel.Pitched ? channel.Pitched.get() : &samples, loop ? -1 : 0);
    }

    int ChannelOf(Voice voice) const {
        const auto found = std::ranges::find(Channels, voice, &Channel::Playing);
        return voice == 0 || found == Channels.end() ? -1 : static_cast<int>(found - Channels.begin());
    }

    bool IsOpen = false;
    Voice LastVoice = 0;
    std::map<std::string, Effect> Effects;
    /// What each name asked for is played as (see SoundName).
    std::map<std::string, std::string, std::less<>> Names;
    std::set<Voice> Loops;
    std::array<Channel, ChannelCount> Channels;
    Track Music;
};

Audio::Audio() : m_mixer(std::make_unique<Mixer>()) {}

Audio::~Audio() = default;

bool Audio::Open() {
    if (m_mixer->IsOpen) return true;
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No change of format is allowed, as Resample relies on it; SDL converts for the device.
    m_mixer->IsOpen = started && Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, BufferFrames, nullptr, 0) == 0;
    if (m_mixer->IsOpen) {
        Mix_AllocateChannels(ChannelCount);
        return true;
    }
    Log::Warning("No sound device, so the game runs silent: {}", SDL_GetError());
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool Audio::Preload(std::string_view name) {
    return !m_mixer->LoadEffect(m_mixer->NameOf(name)).File.empty();
}

bool Audio::IsLoaded(std::string_view name) const {
    // A name asked for before is found as it was played; another by itself, as the effects are kept.
    const auto named = m_mixer->Names.find(name);
    const auto effect = m_mixer->Effects.find(named == m_mixer->Names.end() ? std::string(name) : named->second);
    return effect != m_mixer->Effects.end() && effect->second.Samples;
}

Audio::Voice Audio::Play(std::string_view name, float volume, float pitch) {
    return Start(name, volume, pitch, false);
}

Audio::Voice Audio::PlayLoop(std::string_view name, float volume) {
    return Start(name, volume, 1, true);
}

Audio::Voice Audio::Start(std::string_view name, float volume, float pitch, bool loop) {
    if (m_history.size() == HistoryLength) m_history.pop_front();
    m_history.push_back({m_mixer->NameOf(name), volume, pitch});

    const Mixer::Effect& effect = m_mixer->LoadEffect(m_history.back().Name);
    if (effect.File.empty()) return 0;
    const Voice voice = ++m_mixer->LastVoice;
    if (loop) m_mixer->Loops.insert(voice);
    if (effect.Samples) m_mixer->Sound(voice, *effect.Samples, volume * EffectVolume, pitch, loop);
    return voice;
}

void Audio::Stop(Voice voice) {
    m_mixer->Loops.erase(voice);
    if (const int channel = m_mixer->ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

bool Audio::IsPlaying(Voice voice) const {
    const int channel = m_mixer->ChannelOf(voice);
    return m_mixer->Loops.contains(voice) || (channel >= 0 && Mix_Playing(channel));
}

bool Audio::PlayMusic(std::string_view name, bool loop) {
    StopMusic();
    std::string bare = BareName(name);
    const auto file = m_mixer->FindFile(bare, "music", "sounds");
    if (file.empty()) return false;
    if (m_mixer->IsOpen) {
        m_mixer->Music.reset(Mix_LoadMUS(file.c_str()));
        if (!m_mixer->Music || Mix_PlayMusic(m_mixer->Music.get(), loop ? -1 : 1) != 0) {
            Log::Warning("{}: {}", file.string(), Mix_GetError());
            return false;
        }
        Mix_ResumeMusic();
    }
    m_music = std::move(bare);
    return true;
}

void Audio::StopMusic() {
    m_mixer->Music.reset();
    m_music.clear();
    m_musicPaused = false;
}

void Audio::PauseMusic() {
    m_musicPaused = true;
    if (m_mixer->IsOpen) Mix_PauseMusic();
}

void Audio::ResumeMusic() {
    m_musicPaused = false;
    if (m_mixer->IsOpen) Mix_ResumeMusic();
}

bool Audio::IsMusicPlaying() const {
    return !m_music.empty() && !m_musicPaused && (!m_mixer->IsOpen || Mix_PlayingMusic());
}

int Audio::TimesPlayed(std::string_view name) const {
    return static_cast<int>(std::ranges::count(m_history, m_mixer->NameOf(name), &Played::Name));
}
