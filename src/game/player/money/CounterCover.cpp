#include "game/player/money/CounterCover.h"

#include <map>

#include "engine/scene/Schema.h"
#include "engine/scene/Stage.h"
#include "engine/ui/CanvasGroup.h"

REGISTER_COMPONENT(StandsIn, Component);

namespace CounterCover {
namespace {

/// A counter that one cover or more hide, and the alpha of its group before.
struct Hidden {
    Ref<CanvasGroup> group;
    float alpha = 1;
    int covers = 0;
};

struct Covers {
    /// What each cover hides, by the node's address, which outlives the node.
    std::map<const Node*, std::vector<const Node*>> byCover;
    std::map<const Node*, Hidden> hidden;
};

Covers& State() {
    static Covers covers;
    return covers;
}

/// Every counter and item button that exists, in the order they were made.
std::vector<Component*>& Enlisted() {
    static std::vector<Component*> enlisted;
    return enlisted;
}

/// The top bar's own parts in and under a node, shown or not: its counters and its item buttons.
template <class Call>
void ForEachCounter(const Node& under, Call call) {
    // A copy, since a call may make or end a counter.
    const std::vector<Ref<Component>> counters(Enlisted().begin(), Enlisted().end());
    for (const Ref<Component>& counter : counters) {
        const Node* node = counter ? counter->GetNode() : nullptr;
        if (node && node->IsAlive() && node->IsUnder(&under)) call(*counter);
    }
}

float Area(const Rect& box) {
    return box.width * box.height;
}

/// Most of the smaller of the two lies inside the other.
bool MostlyIn(const Rect& a, const Rect& b) {
    const float width = std::min(a.Max().x, b.Max().x) - std::max(a.x, b.x);
    const float height = std::min(a.Max().y, b.Max().y) - std::max(a.y, b.y);
    const float smaller = std::min(Area(a), Area(b));
    return width > 0 && height > 0 && smaller > 0 && width * height >= smaller / 2;
}

void Hide(Node& node) {
    Hidden& hidden = State().hidden[&node];
    if (hidden.covers++ > 0 && hidden.group) return;
    hidden.group = node.GetOrAddComponent<CanvasGroup>();
    hidden.alpha = hidden.group->Alpha();
    hidden.group->SetAlpha(0);
}

void Show(const Node* node) {
    const auto found = State().hidden.find(node);
    if (found == State().hidden.end() || (--found->second.covers > 0 && found->second.group)) return;
    if (found->second.group) found->second.group->SetAlpha(found->second.alpha);
    State().hidden.erase(found);
}

}  // namespace

void Enlist(Component& counter) {
    Enlisted().push_back(&counter);
}

void Dismiss(Component& counter) {
    std::erase(Enlisted(), &counter);
}

std::vector<Place> PlacesIn(const Node& node) {
    std::vector<Place> places;
    ForEachCounter(node, [&](const Component& counter) {
        places.push_back({typeid(counter), counter.GetNode()->CanvasBounds()});
    });
    return places;
}

void Cover(const Node& cover, const std::vector<Place>& places) {
    std::vector<Node*> covered;
    if (Stage::Exists()) {
        ForEachCounter(*Stage::Current().Root(), [&](const Component& counter) {
            Node* node = counter.GetNode();
            if (node->IsUnder(&cover)) return;
            const Rect box = node->CanvasBounds();
            if (std::ranges::any_of(places, [&](const Place& place) {
                    return place.kind == typeid(counter) && MostlyIn(place.box, box);
                }))
                covered.push_back(node);
        });
    }
    // What both the old and the new places hide stays hidden throughout.
    for (Node* node : covered) Hide(*node);
    Uncover(cover);
    State().byCover[&cover] = {covered.begin(), covered.end()};
}

void Uncover(const Node& cover) {
    const auto found = State().byCover.find(&cover);
    if (found == State().byCover.end()) return;
    for (const Node* node : found->second) Show(node);
    State().byCover.erase(found);
}

}  // namespace CounterCover

void StandsIn::OnEnable() {
    CounterCover::Cover(*GetNode(), CounterCover::PlacesIn(*GetNode()));
    m_pending = true;
}

void StandsIn::LateUpdate() {
    if (!std::exchange(m_pending, false)) return;
    CounterCover::Cover(*GetNode(), CounterCover::PlacesIn(*GetNode()));
}

void StandsIn::OnDisable() {
    m_pending = false;
    CounterCover::Uncover(*GetNode());
}
