#include "game/town/story/dialogueAutoResize.h"

#include "engine/animation/Tween.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(dialogueAutoResize, Component);

void dialogueAutoResize::Describe(Schema<dialogueAutoResize>& schema) {
    schema.Field("DialogueText", &dialogueAutoResize::DialogueText).Field("FullScale", &dialogueAutoResize::m_fScaleY);
}

void dialogueAutoResize::Awake() {
    if (!m_bOpen) SetActive(false);
}

void dialogueAutoResize::Open(const std::string& text, float seconds) {
    Node* node = GetNode();
    if (m_fScaleY == 0) m_fScaleY = node->Scale().y;
    // A bubble that has not begun to grow has no sign to read.
    if (node->Scale().x != 0) m_bMirrored = node->Scale().x < 0;

    m_bOpen = true;
    SetActive(true);
    DialogueText->SetText(text);
    Tween::KillAll(node);
    node->SetScale(0);
    Tween::Scale(node, {m_bMirrored ? -m_fScaleY : m_fScaleY, m_fScaleY}, seconds).SetEase(Ease::OutBack);
}

void dialogueAutoResize::Close() {
    m_bOpen = false;
    Tween::KillAll(GetNode());
    SetActive(false);
}
