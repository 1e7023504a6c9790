// The rank and suit glyphs of the card faces, as drawing-command strings.
//
// A rank glyph's first string is a blank move relative to its anchor; the
// caller sets the colour and moves the pen to the anchor before it. A suit
// glyph's first string is its own colour command; the blank move to the
// anchor comes right after it, then the remaining strings.
#pragma once

#include <span>
#include <string_view>

namespace board {

using Glyph = std::span<const std::string_view>;

struct RankGlyph {
  Glyph upright;   // lies within (anchor 4,4 or 5,-1) x+2..13, y+4..17
  Glyph inverted;  // lies within x+62..74, y+99..112 from anchor (60,99)
};

// Index 1 (ace) to 13 (king); index 0 is empty.
extern const RankGlyph rankGlyphs[14];

struct SuitGlyphs {
  Glyph large;
  Glyph largeInverted;
  Glyph small;
  Glyph smallInverted;
};

extern const SuitGlyphs heartGlyphs;
extern const SuitGlyphs diamondGlyphs;  // the large diamond serves both ways
extern const SuitGlyphs clubGlyphs;     // the small clubs are strokes only
extern const SuitGlyphs spadeGlyphs;

// The large spade of the ace of spades (anchor 40,15): a black spade from
// x+21 to x+59 and y+34 to y+79, with room for the medallion at (40,54).
extern const Glyph aceSpadeGlyph;

}  // namespace board
