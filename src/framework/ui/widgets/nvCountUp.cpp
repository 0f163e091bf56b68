#include "framework/ui/widgets/nvCountUp.h"

#include "engine/core/Format.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"

REGISTER_COMPONENT(nvCountUp, Component);

void nvCountUp::Describe(Schema<nvCountUp>& schema) {
    schema.Optional("_text", &nvCountUp::_text)
        .Field("_startValue", &nvCountUp::_startValue)
        .Field("_duration", &nvCountUp::_duration)
        .Field("_ease", &nvCountUp::_ease)
        .Field("_useThousandComma", &nvCountUp::_useThousandComma)
        .Field("_prefix", &nvCountUp::_prefix)
        .Field("_suffix", &nvCountUp::_suffix)
        .Field("_playOnEnable", &nvCountUp::_playOnEnable)
        .Field("_unscaledTime", &nvCountUp::_unscaledTime);
}

int64_t nvCountUp::ParseNum(std::string_view s) {
    int64_t value = 0;
    for (const char c : s) {
        if (c >= '0' && c <= '9') value = Numbers::WrapAdd(Numbers::WrapMultiply(value, 10), c - '0');
    }
    return s.find('-') < s.find_first_of("0123456789") ? Numbers::WrapNegate(value) : value;
}

void nvCountUp::Awake() {
    if (!_text) _text = GetComponent<Label>();
}

void nvCountUp::OnEnable() {
    if (_playOnEnable && _text) Play(_startValue, ParseNum(_text->Text()));
}

void nvCountUp::Play(int64_t from, int64_t target) {
    if (!_text) return;
    SetValue(from);
    const auto span = static_cast<double>(Numbers::WrapSubtract(target, from));
    const auto step = [=, this](float progress) {
        Write(Numbers::WrapAdd(from, Numbers::ToLong(Numbers::Round(progress * span))));
    };
    m_tween = Tween::Value(this, 0, 1, _duration, step).SetEase(_ease).SetUnscaled(_unscaledTime);
}

void nvCountUp::SetValue(int64_t value) {
    Kill();
    Write(value);
}

void nvCountUp::Write(int64_t value) {
    m_cur = value;
    if (_text) _text->SetText(_prefix + ToText(value, _useThousandComma ? "N0" : "") + _suffix);
}
