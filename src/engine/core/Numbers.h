#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

/// Conversions and arithmetic that are defined for every input.
namespace Numbers {

/// Cuts toward zero. A value out of range gives the nearest end of the range, and NaN gives 0.
template <std::integral T>
constexpr T Truncate(double value) {
    if (value != value) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

constexpr int ToInt(double value) {
    return Truncate<int>(value);
}
constexpr int64_t ToLong(double value) {
    return Truncate<int64_t>(value);
}

/// Halves go to the even neighbour: 0.5 is 0, 1.5 and 2.5 are 2.
inline double Round(double value) {
    return std::nearbyint(value);
}
inline double Round(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return Round(value * scale) / scale;
}
inline int RoundToInt(double value) {
    return ToInt(Round(value));
}
inline int FloorToInt(double value) {
    return ToInt(std::floor(value));
}
inline int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

// Two's-complement arithmetic, in the width of the first operand.

template <std::integral T>
constexpr T WrapAdd(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T WrapSubtract(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T WrapMultiply(T a, std::type_identity_t<T> b) {
    return static_cast<T>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
template <std::integral T>
constexpr T WrapNegate(T value) {
    return WrapSubtract<T>(0, value);
}

/// The remainder from 0 up to a positive `divisor`, also for a negative value.
template <std::integral T>
constexpr T Modulo(T value, std::type_identity_t<T> divisor) {
    const T remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace Numbers
