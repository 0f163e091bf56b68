#pragma once

#include <map>
#include <string>

/// One loaded effect.
struct zSndSrc {
    /// The real time before which it may not play again.
    double rtime = -1;
    int id = 0;
};

/// A way of making sound, behind GameSnd. It keeps the loaded effects, and the least gap between two plays of each.
class zSoundMng {
public:
    /// The result of a play that was too soon, or of the track that is playing already.
    static constexpr int Refused = -1;

    virtual ~zSoundMng() = default;

    void init(std::string dir, float fTimeDelay);

    /// A negative gap is the default one.
    virtual int play(const std::string& name, float fVolume, float fTimeDelay) = 0;
    virtual zSndSrc* load(const std::string& name) = 0;
    virtual float volume() const { return 0; }
    virtual void setVolume(float) {}

    int playMusic(const std::string& name, bool bLoop);
    void stopMusic();
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const { return false; }
    void onEnterBackgroundMusic() { pauseMusic(); }
    void onEnterForegroundMusic() { resumeMusic(); }

    /// Forgets the loaded effects.
    void Reset() { m_arrAudoClip.clear(); }

protected:
    virtual int StartTrack(const std::string& name, bool bLoop) = 0;
    virtual void StopTrack() = 0;

    /// False while the effect's gap lasts; otherwise a new gap begins.
    bool TakeTurn(zSndSrc& snd, float fTimeDelay) const;
    std::string FullPath(const std::string& name) const;

    std::map<std::string, zSndSrc> m_arrAudoClip;

private:
    std::string m_strDir;
    float m_fTimeDelay = 0;
    std::string m_musicFile;
};
