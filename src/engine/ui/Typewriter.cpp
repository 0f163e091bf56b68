#include "engine/ui/Typewriter.h"

#include "engine/ui/Label.h"

REGISTER_COMPONENT(Typewriter, Component);

void Typewriter::Describe(Schema<Typewriter>& schema) {
    schema.Field("skippable", &Typewriter::m_skippable).Handler("Complete", &Typewriter::Complete);
}

Label& Typewriter::GetLabel() {
    return *GetComponent<Label>();
}

void Typewriter::Type(std::string_view text, float secondsPerCharacter) {
    GetLabel().SetText(text);
    GetLabel().SetMaxVisibleCharacters(0);
    m_secondsPerCharacter = secondsPerCharacter;
    m_elapsed = 0;
    m_typing = true;
    if (text.empty() || secondsPerCharacter <= 0) Complete();
}

void Typewriter::Complete() {
    GetLabel().SetMaxVisibleCharacters(-1);
    if (std::exchange(m_typing, false)) OnFinished.Raise();
}

void Typewriter::Update() {
    if (!m_typing) return;
    m_elapsed += Time::UnscaledDelta();
    const float shown = m_elapsed / m_secondsPerCharacter;
    if (shown >= float(GetLabel().CharacterCount())) return Complete();
    GetLabel().SetMaxVisibleCharacters(int(shown));
}
