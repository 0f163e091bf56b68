#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

/// What the tags in force say about a stretch of text.
struct TextSpan {
    std::optional<Color> color;
    float alpha = 1;
    /// In design units, before any shrinking.
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool noBreak = false;
    std::string link;
    /// Set for the one character that stands for an inline picture.
    SpritePtr sprite;
};

/// A text with its tags read and taken out. Malformed and unknown tags stay in it as text.
struct Markup {
    static constexpr char32_t kSpriteCharacter = 0xFFFC;

    struct Origin {
        int span = 0;
        /// Where the character lies in the source, in bytes.
        int offset = 0;
    };

    std::u32string characters;
    /// One for each character.
    std::vector<Origin> origins;
    std::vector<TextSpan> spans;

    static Markup Parse(std::string_view source, float size, bool readTags);
};
