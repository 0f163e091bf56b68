#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

/// Receives a loaded asset: `(owner, asset)` or `(owner, asset, fromCache)`. It may be left empty.
template <class T>
struct nvAssetCallback {
    using Asset = std::shared_ptr<const T>;

    nvAssetCallback(std::nullptr_t = nullptr) {}
    template <std::invocable<Object*, Asset, bool> Call>
    nvAssetCallback(Call full) : call(std::move(full)) {}
    template <std::invocable<Object*, Asset> Call>
    nvAssetCallback(Call brief) : call([brief](Object* owner, Asset asset, bool) { brief(owner, std::move(asset)); }) {}

    std::function<void(Object*, Asset, bool)> call;
};

/// The owner of a request, which may be nobody. A request whose owner has been destroyed is not answered.
class nvRequestOwner {
public:
    nvRequestOwner(Object* owner) : m_owner(owner), m_given(owner != nullptr) {}

    bool IsGone() const { return m_given && !m_owner; }
    Object* Get() const { return m_owner; }

private:
    Ref<Object> m_owner;
    bool m_given;
};
