#include "framework/services/sound/zSoundMng.h"

#include "engine/scene/Time.h"

void zSoundMng::init(std::string dir, float fTimeDelay) {
    m_strDir = std::move(dir);
    m_fTimeDelay = fTimeDelay;
    Reset();
}

int zSoundMng::playMusic(const std::string& name, bool bLoop) {
    if (name == m_musicFile) return Refused;
    m_musicFile = name;
    return StartTrack(name, bLoop);
}

void zSoundMng::stopMusic() {
    m_musicFile.clear();
    StopTrack();
}

bool zSoundMng::TakeTurn(zSndSrc& snd, float fTimeDelay) const {
    if (snd.rtime >= Time::Real()) return false;
    snd.rtime = Time::Real() + (fTimeDelay < 0 ? m_fTimeDelay : fTimeDelay);
    return true;
}

std::string zSoundMng::FullPath(const std::string& name) const {
    return m_strDir + "/" + name + (name.find('.') == std::string::npos ? ".wav" : "");
}
