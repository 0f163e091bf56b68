#pragma once

#include <string>
#include <vector>

/// The rules that every screen keeps, checked over what shows now:
/// - `text-size`: no text is drawn below 20 units, or 16 on a timer chip;
/// - `tap-size`: nothing that takes a tap is smaller than 64 units across;
/// - `overlap`: no text or control overlaps another on the same layer, unless one holds the other or is marked
///   `DrawnOver`. A layer starts at a dim or a background that covers the whole screen: what lies under it may be
///   covered;
/// - `doubled`: nothing shows twice in one place;
/// - `missing-glyph`: every character has a glyph; `cut`: no text runs off the screen, but for one that a view which
///   scrolls carries; `overflow`: no text runs out of its own box, which it would once it can shrink no further;
/// - `lone-letter`: no text in a script that breaks between letters (Japanese, Chinese, Thai) leaves one letter alone
///   on the last line of a paragraph, nor two of hiragana, the end of a broken word; `torn-word`: no Japanese word in
///   katakana is split over two lines, nor does a paragraph end in three hiragana or more torn off their word;
/// - `english`: outside English, no English word is left in a text;
/// - `raw-text`: no key, id or placeholder shows; `unit-letter`: units are words, not "300 s" or "2D 13:59";
///   `gauge-over`: no gauge reads more than its end; `level-zero`: no level reads 0;
/// - `popup-title`, `popup-action`: a popup at rest has a title on its ribbon, and something to tap in its body besides
///   its close button.
/// Things are taken in the order in which they are drawn: a local `SortingOverride` in a `SortingGroup` after the rest
/// of the group, the children of a `DrawBackwards` from the last. A dim with a hole cut in it (a spotlight) is a cover
/// as one that takes taps is.
/// What a tween that will end is still moving, scaling or fading (a number that floats up, a bubble that pops in, an
/// icon on its flight) is not yet at rest: its sizes are not checked, nor is it doubled by a twin that it passes, and a
/// picture on its way does not hide what it passes over. A text on its way may still be drawn over another.
namespace LookRules {

struct Fault {
    std::string rule;
    std::string path;
    std::string detail;

    /// One line: "rule path detail".
    std::string ToString() const;
};

/// The faults of everything that shows on the stage now.
std::vector<Fault> Check();

}  // namespace LookRules
