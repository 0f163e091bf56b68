#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

class Label;
class TextLayout;

/// Finds the word of a label that lies under a touch. Indices count the characters that show, without tags.
class UITextUtilities {
public:
    /// Empty over white space. The point is in world units.
    static std::string FindIntersectingWord(Label& label, Vec2 world);
    /// The character whose left edge is nearest to a point in the label's own space.
    static int GetCharacterIndexFromPosition(Label& label, Vec2 local);
    /// -1 above the text, and the number of lines below it.
    static int GetUnclampedCharacterLineFromPosition(const TextLayout& layout, Vec2 local);
    static int GetLineStartPosition(const TextLayout& layout, int line);
    static int GetLineEndPosition(const TextLayout& layout, int line);
    static std::string GetCharFromIndex(Label& label, int index);
    /// The word around a character, with the space before it if there is one.
    static std::string GetWordFromCharIndex(std::string_view text, int index);

    /// Removes tags and spaces.
    static std::string RemoveHtmlLikeTags(std::string_view text);
    static bool hasLinkText(std::string_view text);
};
