#include "game/events/common/nvUIEventItemFilter.h"

#include "game/events/common/nvUIEventCenter.h"

void nvUIEventItemFilter::Set(ItemList source, std::function<void()> rebuild, bool rebuildNow, bool checkState) {
    m_listSource = std::move(source);
    m_actRebuild = std::move(rebuild);
    m_bCheckState = checkState;
    const auto center = nvUIEventCenter::inst();
    Items = center ? center->FilterEventItems(m_listSource, checkState) : m_listSource;
    if (rebuildNow) Rebuild();
}

void nvUIEventItemFilter::Refilter() {
    const auto center = nvUIEventCenter::inst();
    if (center && center->RefilterEventItems(m_listSource, Items, m_bCheckState)) Rebuild();
}

void nvUIEventItemFilter::Rebuild() const {
    if (const auto rebuild = m_actRebuild) rebuild();
}

void nvUIEventItemFilter::Clear() {
    Set({}, {}, false, false);
}
