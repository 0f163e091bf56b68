#include "framework/ui/widgets/nvRedDot.h"

#include "engine/scene/Schema.h"
#include "engine/ui/Label.h"
#include "framework/ui/nvRedDotMng.h"

REGISTER_COMPONENT(nvRedDot, Component);

void nvRedDot::Describe(Schema<nvRedDot>& schema) {
    schema.Field("m_sKey", &nvRedDot::m_sKey)
        .Optional("m_goRedDot", &nvRedDot::m_goRedDot)
        .Optional("m_txtCount", &nvRedDot::m_txtCount);
}

void nvRedDot::OnEnable() {
    if (!nvRedDotMng::HasInstance()) return;
    Register();
    m_bEnable = true;
    if (m_funcInitCheck) {
        nvRedDotMng::inst()->Set(m_sKey, m_funcInitCheck());
    } else {
        Refresh();
    }
}

void nvRedDot::SetKey(const std::string& key) {
    if (key == m_sKey) return;
    Unregister();
    m_sKey = key;
    if (!m_bEnable || !nvRedDotMng::HasInstance()) return;
    Register();
    Refresh();
}

void nvRedDot::SetCondition(std::function<bool()> condition) {
    m_funcCondition = std::move(condition);
    if (m_bEnable) Refresh();
}

void nvRedDot::Refresh() {
    if (const nvRedDotMng* manager = nvRedDotMng::inst()) Redraw(manager->IsActive(m_sKey), manager->GetCount(m_sKey));
}

void nvRedDot::Register() {
    if (std::exchange(m_bCreate, true)) return;
    nvRedDotMng::inst()->Register(m_sKey, this, [this](bool active, int count) { onRedDotChanged(active, count); });
}

void nvRedDot::Unregister() {
    if (std::exchange(m_bCreate, false) && nvRedDotMng::HasInstance()) nvRedDotMng::inst()->Unregister(m_sKey, this);
}

void nvRedDot::onRedDotChanged(bool active, int count) {
    if (m_bEnable) Redraw(active, count);
}

void nvRedDot::Redraw(bool active, int count) {
    SetActiveIfAny(m_goRedDot.Get(), active && (!m_funcCondition || m_funcCondition()));
    if (m_txtCount) m_txtCount->SetText(count < 1 ? std::string() : std::to_string(count));
}
