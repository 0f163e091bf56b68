#include "engine/text/FontAsset.h"

#include "engine/text/Typeface.h"

#include <algorithm>

namespace {

constexpr int kLongestChain = 4;

}  // namespace

FontAsset::FontAsset(std::string_view families) {
    while (!families.empty()) {
        families.remove_prefix(std::min(families.find_first_not_of(", "), families.size()));
        const std::string_view family = families.substr(0, families.find(','));
        if (!family.empty()) m_families.emplace_back(family);
        families.remove_prefix(family.size());
    }
}

const std::shared_ptr<FontAsset>& FontAsset::Base() {
    static const auto base = std::make_shared<FontAsset>();
    return base;
}

Typeface* FontAsset::TypefaceFor(char32_t character) const {
    Typeface* typeface = FindInChain(character, 0);
    return typeface ? typeface : Typeface::Covering(character);
}

Typeface* FontAsset::FindInChain(char32_t character, int depth) const {
    for (const std::string& family : m_families) {
        Typeface* typeface = Typeface::Named(family);
        if (typeface && typeface->Has(character)) return typeface;
    }
    if (depth == kLongestChain) return nullptr;
    for (const auto& fallback : m_fallbacks) {
        if (Typeface* typeface = fallback ? fallback->FindInChain(character, depth + 1) : nullptr) return typeface;
    }
    return nullptr;
}
