#pragma once

class Component;

/// `dynamic_cast<T*>(component)` as a pointer without type, for `KnownCast`.
template <class T>
void* CastTo(Component* component) {
    return dynamic_cast<T*>(component);
}

/// What `cast` makes of the component, found once for each class of component and kept: a cast searches the bases
/// of the class, comparing their names, and a window that opens asks some thousands, nearly all of components of a
/// few classes. Where the part of the type asked for lies in a component depends on its class alone.
void* KnownCast(void* (*cast)(Component*), Component* component);

/// `dynamic_cast<T*>(component)` for a component that is not null, found as `KnownCast` finds it.
template <class T>
T* KnownCastTo(Component* component) {
    return static_cast<T*>(KnownCast(&CastTo<T>, component));
}
