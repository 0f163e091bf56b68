#include "framework/ui/jelly/nvJellyOnValueChange.h"

#include <limits>

REGISTER_COMPONENT(nvJellyOnValueChange, JellyTrigger);

void nvJellyOnValueChange::Describe(Schema<nvJellyOnValueChange>& schema) {
    schema.Optional("_watchText", &nvJellyOnValueChange::_watchText)
        .Field("_mode", &nvJellyOnValueChange::_mode, {"AnyChange", "OnIncrease", "OnDecrease"})
        .Handler("Notify", &nvJellyOnValueChange::Notify);
}

int64_t nvJellyOnValueChange::ParseNum(std::string_view text) {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    int64_t number = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') number = number >= kMost / 10 ? kMost : number * 10 + (c - '0');
    }
    return text.find('-') < text.find_first_of("0123456789") ? -number : number;
}

void nvJellyOnValueChange::OnEnable() {
    if (!_watchText) _watchText = GetComponent<Label>();
    if (_watchText) m_sLast = _watchText->Text();
}

void nvJellyOnValueChange::Update() {
    if (!_watchText || _watchText->Text() == m_sLast) return;
    const int64_t before = ParseNum(std::exchange(m_sLast, _watchText->Text()));
    const int64_t now = ParseNum(m_sLast);
    if (_mode == Mode::AnyChange || (_mode == Mode::OnIncrease ? now > before : now < before)) Notify();
}

void nvJellyOnValueChange::Notify() {
    if (_jelly) _jelly->Jiggle();
}
