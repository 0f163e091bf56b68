#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Field.h"

class Typeface;

/// The metrics by which a font sets its lines.
struct FaceInfo {
    float pointSize = 100;
    float scale = 1;
    /// From one baseline to the next, in the units of `pointSize`.
    float lineHeight = 120;
};

/// A font as labels see it: installed families tried in order, then other font assets, then whatever on the machine
/// has the character. Files are opened only when a character needs them. After changing one, call `Label::RefreshAll`.
class FontAsset {
public:
    /// `families` is a list such as "Quicksand, Noto Sans CJK JP"; it may be empty.
    explicit FontAsset(std::string_view families = {});

    /// The font of every label that names no other. It has no family of its own, only fallbacks.
    static const std::shared_ptr<FontAsset>& Base();

    const std::vector<std::string>& Families() const { return m_families; }
    const FaceInfo& Face() const { return m_face; }
    void SetFace(const FaceInfo& face) { m_face = face; }
    const std::vector<std::shared_ptr<FontAsset>>& Fallbacks() const { return m_fallbacks; }
    void SetFallbacks(std::vector<std::shared_ptr<FontAsset>> fallbacks) { m_fallbacks = std::move(fallbacks); }

    /// The typeface that draws `character`. Null only on a machine without fonts.
    Typeface* TypefaceFor(char32_t character) const;

private:
    Typeface* FindInChain(char32_t character, int depth) const;

    std::vector<std::string> m_families;
    std::vector<std::shared_ptr<FontAsset>> m_fallbacks;
    FaceInfo m_face;
};

/// In a screen file, a font is its list of families.
template <>
struct FieldType<std::shared_ptr<FontAsset>> {
    static void Parse(std::shared_ptr<FontAsset>& font, std::string_view families, const FieldContext&) {
        font = std::make_shared<FontAsset>(families);
    }
};
