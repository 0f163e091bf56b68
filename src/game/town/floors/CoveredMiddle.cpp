#include "game/town/floors/CoveredMiddle.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "game/town/floors/btnMake.h"

REGISTER_COMPONENT(CoveredMiddle, Component);

namespace {

bool SameAxes(const Affine& a, const Affine& b) {
    constexpr float kClose = 1e-4f;
    const auto near = [](Vec2 p, Vec2 q) { return std::abs(p.x - q.x) <= kClose && std::abs(p.y - q.y) <= kClose; };
    return near(a.xAxis, b.xAxis) && near(a.yAxis, b.yAxis);
}

}  // namespace

void CoveredMiddle::Describe(Schema<CoveredMiddle>& schema) {
    schema.Field("By", &CoveredMiddle::By);
}

void CoveredMiddle::Start() {
    m_room = GetComponent<Image>();
    const Node* floor = GetNode()->Parent();
    if (!floor) return;
    for (const std::string& name : By) {
        const auto found = std::ranges::find_if(floor->Children(), [&](const Node* child) {
            return child->Name().starts_with(name + "@") && child->GetComponent<btnMake>();
        });
        // Without one of them the middle always shows.
        if (found == floor->Children().end()) {
            m_covers.clear();
            return;
        }
        m_covers.push_back((*found)->GetComponent<btnMake>());
    }
}

bool CoveredMiddle::Covered() const {
    if (m_covers.empty()) return false;
    const Affine& room = GetNode()->ToCanvas();
    return std::ranges::all_of(m_covers, [&](const Ref<btnMake>& cover) {
        const Ref<Node> picture = cover ? cover->GetItemImage() : nullptr;
        const Ref<Image> image = picture ? picture->GetComponent<Image>() : nullptr;
        // Bought and shown whole: not growing into place, fading or drawn with another material.
        return image && picture->ActiveInHierarchy() && image->Enabled() && image->DrawColor().a >= 1 &&
               !image->GetMaterial() && SameAxes(picture->ToCanvas(), room);
    });
}

void CoveredMiddle::LateUpdate() {
    if (m_room) m_room->SetFillCenter(!Covered());
}

void CoveredMiddle::OnDisable() {
    if (m_room) m_room->SetFillCenter(true);
}
