#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Schema.h"
#include "engine/scene/Time.h"
#include "engine/ui/LayoutSource.h"

REGISTER_COMPONENT(ScrollView, Component);

namespace {

constexpr float kRestSpeed = 1;
constexpr float kRestDistance = 0.05f;

/// How far the content follows a finger that has pulled it `pull` past its end: ever less, never a whole view.
float RubberBand(float pull, float viewLength) {
    if (viewLength <= 0) return 0;
    return std::copysign(viewLength * (1 - 1 / (std::abs(pull) * 0.55f / viewLength + 1)), pull);
}

/// Advances a critically damped spring that is `distance` from its rest, and gives the new distance.
float Spring(float distance, float& speed, float settleTime, float seconds) {
    const float rate = 2 / std::max(settleTime, 0.0001f);
    const float decay = std::exp(-rate * seconds);
    const float push = (speed + rate * distance) * seconds;
    speed = (speed - rate * push) * decay;
    return (distance + push) * decay;
}

}  // namespace

void ScrollView::Describe(Schema<ScrollView>& schema) {
    schema.Field("content", &ScrollView::m_content)
        .Optional("viewport", &ScrollView::m_viewport)
        .Field("horizontal", &ScrollView::m_horizontal)
        .Field("vertical", &ScrollView::m_vertical)
        .Field("movement", &ScrollView::m_movement, {"unrestricted", "elastic", "clamped"})
        .Field("elasticity", &ScrollView::m_elasticity)
        .Field("inertia", &ScrollView::m_inertia)
        .Field("deceleration", &ScrollView::m_deceleration)
        .Field("wheelStep", &ScrollView::m_wheelStep)
        .Field("onChange", &ScrollView::m_onChange);
}

Rect ScrollView::ContentBounds() const {
    // Composed from local placements, so that it holds while a popup around the view is scaled to nothing.
    Affine toView;
    const Node* node = m_content;
    for (; node && node != Viewport(); node = node->Parent()) {
        toView = Affine::From(node->LocalPosition(), node->Rotation(), node->Scale()) * toView;
    }
    if (!node) toView = Viewport()->ToCanvas().Inverse() * m_content->ToCanvas();

    const Rect bounds = toView.Bounds(m_content->LocalRect());
    const Vec2 lack = Viewport()->Size() - bounds.Size();
    const Vec2 growth{std::max(lack.x, 0.f), std::max(lack.y, 0.f)};
    const Vec2 min = bounds.Min() - growth * m_content->Pivot();
    return Rect::FromCorners(min, min + bounds.Size() + growth);
}

Vec2 ScrollView::WayBack(Vec2 shift) const {
    if (m_movement == ScrollMovement::Unrestricted) return {};
    const Rect view = Viewport()->LocalRect(), content = ContentBounds();
    Vec2 way;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        const float lowGap = content.Min()[axis] + shift[axis] - view.Min()[axis];
        const float highGap = view.Max()[axis] - content.Max()[axis] - shift[axis];
        way[axis] = lowGap > 0.001f ? -lowGap : highGap > 0.001f ? highGap : 0;
    }
    return way;
}

Vec2 ScrollView::NormalizedPosition() const {
    if (!m_content) return {};
    const Rect view = Viewport()->LocalRect(), content = ContentBounds();
    Vec2 position;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = content.Size()[axis] - view.Size()[axis];
        const float passed = view.Min()[axis] - content.Min()[axis];
        position[axis] = hidden > 0.001f ? passed / hidden : passed > 0.001f ? 1 : 0;
    }
    return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrolls(axis)) ScrollAxisTo(axis, position[axis]);
    }
}

Vec2 ScrollView::NormalizedPositionOf(const Node& target) const {
    Layout::Flush();
    const Vec2 middle = m_content->WorldToLocal(target.LocalToWorld(target.LocalRect().Center()));
    const Rect content = m_content->LocalRect();
    const Vec2 half = Viewport()->Size() / 2;
    return {InverseLerp(content.x + half.x, std::max(content.Max().x - half.x, content.x + half.x), middle.x),
            InverseLerp(content.y + half.y, std::max(content.Max().y - half.y, content.y + half.y), middle.y)};
}

bool ScrollView::Reveal(const Node& target, float seconds) {
    if (!m_content) return false;
    Layout::Flush();
    const Rect view = Viewport()->LocalRect(), content = ContentBounds();
    const Rect own = target.LocalRect();
    const Vec2 a = Viewport()->WorldToLocal(target.LocalToWorld(own.Min()));
    const Vec2 b = Viewport()->WorldToLocal(target.LocalToWorld(own.Max()));
    const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)}, high{std::max(a.x, b.x), std::max(a.y, b.y)};
    Vec2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        if (!Scrolls(axis)) continue;
        float move = 0;
        // The top left of a target longer than the view shows first: its low end in x, its high end in y.
        if (axis == 1 ? high[axis] > view.Max()[axis] : low[axis] < view.Min()[axis]) {
            move = axis == 1 ? view.Max()[axis] - high[axis] : view.Min()[axis] - low[axis];
        } else if (axis == 1 ? low[axis] < view.Min()[axis] : high[axis] > view.Max()[axis]) {
            move = axis == 1 ? std::min(view.Min()[axis] - low[axis], view.Max()[axis] - high[axis])
                             : std::max(view.Max()[axis] - high[axis], view.Min()[axis] - low[axis]);
        }
        // Never past the content's ends.
        shift[axis] = std::clamp(move, std::min(view.Max()[axis] - content.Max()[axis], 0.0f),
                                 std::max(view.Min()[axis] - content.Min()[axis], 0.0f));
    }
    if (std::abs(shift.x) < kRestDistance && std::abs(shift.y) < kRestDistance) return false;
    m_velocity = {};
    m_revealFrom = m_content->AnchoredPosition();
    m_revealTo = m_revealFrom + shift;
    m_revealSeconds = m_revealLeft = std::max(seconds, 0.0f);
    if (m_revealLeft == 0) MoveContent(m_revealTo);
    return true;
}

void ScrollView::ScrollAxisTo(int axis, float normalized) {
    Layout::Flush();
    const Rect view = Viewport()->LocalRect(), content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    Vec2 position = m_content->AnchoredPosition();
    position[axis] += view.Min()[axis] - normalized * hidden - content.Min()[axis];
    m_content->SetAnchoredPosition(position);
    m_velocity[axis] = 0;
}

void ScrollView::MoveContent(Vec2 position) {
    const Vec2 now = m_content->AnchoredPosition();
    m_content->SetAnchoredPosition({m_horizontal ? position.x : now.x, m_vertical ? position.y : now.y});
}

bool ScrollView::SuitsDrag(Vec2 direction) const {
    return Scrolls(std::abs(direction.x) > std::abs(direction.y) ? 0 : 1);
}

void ScrollView::OnPotentialDrag(const PointerEvent&) {
    StopMovement();
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!m_content) return;
    m_dragging = true;
    m_revealLeft = 0;
    m_pointerStart = Viewport()->WorldToLocal(event.world);
    m_contentStart = m_content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!m_dragging) return;
    Vec2 position = m_contentStart + Viewport()->WorldToLocal(event.world) - m_pointerStart;
    const Vec2 back = WayBack(position - m_content->AnchoredPosition());
    position += back;
    if (m_movement == ScrollMovement::Elastic) {
        for (int axis = 0; axis < 2; ++axis) position[axis] -= RubberBand(back[axis], Viewport()->Size()[axis]);
    }
    MoveContent(position);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    m_dragging = false;
}

void ScrollView::OnWheel(const PointerEvent& event) {
    if (!m_content) return;
    // A mouse has one wheel, which serves whichever way the view scrolls.
    const Vec2 notches = m_vertical ? -event.scroll : Vec2{event.scroll.y - event.scroll.x, 0};
    const Vec2 shift = notches * m_wheelStep;
    StopMovement();
    MoveContent(m_content->AnchoredPosition() + shift + WayBack(shift));
}

void ScrollView::OnDisable() {
    m_dragging = false;
    StopMovement();
}

void ScrollView::LateUpdate() {
    if (!m_content) return;
    Layout::Flush();
    const float seconds = Time::UnscaledDelta();
    if (m_revealLeft > 0 && !m_dragging && seconds > 0) {
        m_revealLeft = std::max(m_revealLeft - seconds, 0.0f);
        const float done = 1 - m_revealLeft / m_revealSeconds;
        MoveContent(Lerp(m_revealFrom, m_revealTo, 1 - (1 - done) * (1 - done) * (1 - done)));
    } else if (seconds > 0 && !m_dragging) {
        Glide(seconds);
    }
    if (seconds > 0 && m_dragging && m_inertia) {
        m_velocity = Lerp(m_velocity, (m_content->AnchoredPosition() - m_lastPosition) / seconds, seconds * 10);
    }
    ReportChange();
}

void ScrollView::Glide(float seconds) {
    const Vec2 back = WayBack();
    if (back == Vec2{} && m_velocity == Vec2{}) return;

    Vec2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = m_velocity[axis];
        if (m_movement == ScrollMovement::Elastic && back[axis] != 0) {
            const float left = Spring(-back[axis], speed, m_elasticity, seconds);
            const bool arrived = std::abs(left) < kRestDistance || left * back[axis] > 0;
            shift[axis] = back[axis] + (arrived ? 0 : left);
            if (arrived) speed = 0;
        } else {
            speed *= m_inertia && Scrolls(axis) ? std::pow(m_deceleration, seconds) : 0;
            if (std::abs(speed) < kRestSpeed) speed = 0;
            shift[axis] = speed * seconds;
        }
    }
    if (m_movement == ScrollMovement::Clamped) {
        const Vec2 excess = WayBack(shift);
        shift += excess;
        m_velocity = {excess.x != 0 ? 0 : m_velocity.x, excess.y != 0 ? 0 : m_velocity.y};
    }
    MoveContent(m_content->AnchoredPosition() + shift);
}

void ScrollView::ReportChange() {
    const Vec2 position = m_content->AnchoredPosition(), contentSize = m_content->Size(), viewSize = Viewport()->Size();
    if (position == m_lastPosition && contentSize == m_lastContentSize && viewSize == m_lastViewSize) return;
    m_lastPosition = position;
    m_lastContentSize = contentSize;
    m_lastViewSize = viewSize;
    const Vec2 normalized = NormalizedPosition();
    m_onChange.Invoke(normalized);
    OnValueChanged.Raise(normalized);
}
