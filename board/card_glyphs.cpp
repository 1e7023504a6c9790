// The glyph tables. Each string is drawn with one drawCommands call, in order.
#include "board/card_glyphs.h"

namespace board {
namespace {

// ---- rank glyphs -----------------------------------------------------------

constexpr std::string_view kRankAUpright[] = {
    "BM+4,+0",
    "D2 R1 D4 U2 R1 D6 U3 R1 D6 L1 R3 L1 U3 L8 D3 L1 R3 L1 U6 D2",
    "R1 U5 D2 R1 U4 R1 D1",
};
// The first move puts the pen at (3,0) from the anchor, and the rest is one unbroken line. Strokes
// double back where a pen-up move would otherwise be needed: R4 L2 runs to (7,0) and returns to
// (5,0), where the leg starts.
constexpr std::string_view kRankAInverted[] = {
    "BM+3,+0",
    "R4 L2 D3 U2 R1 D5 U3 R7 L6 D6 U2 R1 D4 R1 D1 U2 D1 R1 U4 D2",
    "R1 U5 D2 R1 U6 L1 R3 L1 D2",
};
constexpr std::string_view kRank2Upright[] = {
    "BM+0,+2",
    "D2 R1 U2 R1 U1 R3 D1 R1 D1 R1 D2 L1 U1 D2 L1 D1",
    "L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 R7",
};
// This is the upright 2 turned half round: U swaps with D and L with R, with the counts kept. The
// start follows (x,y) to (12-x,13-y), so (0,2) becomes (12,11).
constexpr std::string_view kRank2Inverted[] = {
    "BM+12,+11",
    "U2 L1 D2 L1 D1 L3 U1 L1 U1 L1 U2 R1 D1 U2 R1 U1",
    "R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 L7",
};
constexpr std::string_view kRank3Upright[] = {
    "BM+0,+2",
    "D2 R1 U2 R1 U1 R3 D1 R1 D1 R1 D1 L1 D1 L1 D1 L3",
    "R3 D1 R1 D1 R1 D2 L1 U1 D2 L1 D1 L3 U1 L1 U2 L1 D1",
};
constexpr std::string_view kRank3Inverted[] = {
    "BM+12,+11",
    "U2 L1 D2 L1 D1 L3 U1 L1 U1 L1 U1 R1 U1 R1 U1 R3",
    "L3 U1 L1 U1 L1 U2 R1 D1 U2 R1 U1 R3 D1 R1 D2 R1 U1",
};
constexpr std::string_view kRank4Upright[] = {
    "BM+4,+1",
    "R1 D11 L1 U10 L1 D2 L1 D2 L1 U1 D2 L1 D1 L1 D1 R7",
};
constexpr std::string_view kRank4Inverted[] = {
    "BM+9,+12",
    "L1 U11 R1 D10 R1 U2 R1 U2 R1 D1 U2 R1 U1 R1 U1 L7",
};
constexpr std::string_view kRank5Upright[] = {
    "BM+0,+1",
    "R6 L6 D6 R1 U5 D4 R1 U1 R3 D1 R1 D1 R1 D3 L1 U2 D3 L1 D1",
    "L3 U1 L1 U2 L1 D1",
};
constexpr std::string_view kRank5Inverted[] = {
    "BM+12,+12",
    "L6 R6 U6 L1 D5 U4 L1 D1 L3 U1 L1 U1 L1 U3 R1 D2 U3 R1 U1",
    "R3 D1 R1 D2 R1 U1",
};
constexpr std::string_view kRank6Upright[] = {
    "BM+8,+2",
    "L1 U1 L1 U1 L3 D1 L1 D10 U1 L1 U7 D2 R2 D1 U1 R3 D1 R1 D1",
    "R1 D3 L1 U2 D3 L1 D1 L3 U1",
};
constexpr std::string_view kRank6Inverted[] = {
    "BM+5,+11",
    "R1 D1 R1 D1 R3 U1 R1 U10 D1 R1 D7 U2 L2 U1 D1 L3 U1 L1 U1",
    "L1 U3 R1 D2 U3 R1 U1 R3 D1",
};
// The slanted stem is built from overlapping vertical strokes, each one column further left: x 6
// covers y 2 to 5, x 5 covers 4 to 8, x 4 covers 6 to 12 and x 3 covers 9 to 12.
constexpr std::string_view kRank7Upright[] = {
    "BM+0,+1",
    "R7 D2 L1 U1 D3 L1 U1 D4 L1 U2 D6 L1 U3",
};
constexpr std::string_view kRank7Inverted[] = {
    "BM+12,+12",
    "L7 U2 R1 D1 U3 R1 D1 U4 R1 D2 U6 R1 D3",
};
constexpr std::string_view kRank8Upright[] = {
    "BM+2,+1",
    "R3 D1 R1 D1 R1 D1 L1 D1 L1 D1 L2 R2 D1 R1",
    "D1 R1 D2 L1 U1 D2 L1 D1 L3 U1 L1 U1 L1 U2",
    "R1 D1 U2 R1 U2 L1 U1 L1 U1 R1 U1 R1",
};
constexpr std::string_view kRank8Inverted[] = {
    "BM+10,+12",
    "L3 U1 L1 U1 L1 U1 R1 U1 R1 U1 R2 L2 U1 L1",
    "U1 L1 U2 R1 D1 U2 R1 U1 R3 D1 R1 D1 R1 D2",
    "L1 U1 D2 L1 D2 R1 D1 R1 D1 L1 D1 L1",
};
// drawPipCard anchors ranks 9 and 10 at (5,-1) instead of (4,4), so the offsets down are larger
// here. The start at +15 lands at y+14 on the card, and the glyph's top edge, 6 below the anchor,
// at y+5.
constexpr std::string_view kRank9Upright[] = {
    "BM+0,+15",
    "R1 D1 R1 D1 R3 U1 R1 U1 R1 U7 L1 U1 L1 U1 L3 D1 L1",
    "D1 L1 D3 R1 U2 D3 R1 D1 R3 U1 R1 D2 U5",
};
constexpr std::string_view kRank9Inverted[] = {
    "BM+12,+3",
    "L1 U1 L1 U1 L3 D1 L1 D1 L1 D7 R1 D1 R1 D1 R3 U1 R1",
    "U1 R1 U3 L1 D2 U3 L1 U1 L3 D1 L1 U2 D5",
};
// The second BM is measured from where the 1 leaves the pen, not from the anchor: (-3,8) plus
// (7,-2) gives (4,6), the top of the 0. A change to the 1 that moves its end point shifts the 0 as
// well.
constexpr std::string_view kRank10Upright[] = {
    "BM+0,+5",
    "D13 R2 L5 R2 U11 D1 L2",
    "BM+7,-2",
    "R2 D1 R1 D1 R1 D8 L1 U8 D9 L1 D1 L2 U1 L1 U1 L1 U8 R1 D8 U9 R1 U1",
};
// Upside down, the 0 stands on the left and is drawn first. Its string is the same as in the
// upright table, since a half turn leaves that outline unchanged. It closes at (4,1), and BM+4,+0
// takes the pen to (8,1) for the 1.
constexpr std::string_view kRank10Inverted[] = {
    "BM+4,+1",
    "R2 D1 R1 D1 R1 D8 L1 U8 D9 L1 D1 L2 U1 L1 U1 L1 U8 R1 D8 U9 R1 U1",
    "BM+4,+0",
    "R6 L3 D12 U1 R1 U1 R2 L2 U9",
};
constexpr std::string_view kRankJUpright[] = {
    "BM+4,+6",
    "R3 L1 D10 L1 U9 D10 L4 U3 L1 D2",
};
constexpr std::string_view kRankJInverted[] = {
    "BM+7,+12",
    "L3 R1 U10 R1 D9 U10 R4 D3 R1 U2",
};
constexpr std::string_view kRankQUpright[] = {
    "BM+0,+5",
    "R5 D1 R2 D1 L1 R1 D1 R1 D5 L1 U4 D8 R1 L1 U3 L3 U1 L1",
    "R1 D1 R1 D1 R1 D1 L5 U1 L2 U1 R1 L1 U1 L1 U5 R1 D4 U6",
    "R2 L1 D1",
};
constexpr std::string_view kRankQInverted[] = {
    "BM+11,+12",
    "L5 U1 L2 U1 R1 L1 U1 L1 U5 R1 D4 U8 L1 R1 D3 R3 D1 R1",
    "L1 U1 L1 U1 L1 U1 R5 D1 R2 D1 L1 R1 D1 R1 D5 L1 U4 D6",
    "L2 R1 U1",
};
constexpr std::string_view kRankKUpright[] = {
    "BM+0,+5",
    "D12 R1 U5 R2 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1",
    "L1 U1 L1 U1 L1 U1 L1 U1 L1 U1 L2 U6 D5 R1",
    "U1 R1 U1 R1 U1 R1 U1 R1 U1 R1",
};
constexpr std::string_view kRankKInverted[] = {
    "BM+12,+12",
    "U12 L1 D5 L2 U1 L1 U1 L1 U1 L1 U1 L1 U1 L1",
    "R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R2 D6 U5 L1",
    "D1 L1 D1 L1 D1 L1 D1 L1 D1 L1",
};

// ---- suit glyphs -----------------------------------------------------------

constexpr std::string_view kHeartLarge[] = {
    "C4",
    "BM +0,+5",
    "D4 R1 D2 R1",
    "D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1",
    "D1 R1",
    "U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1",
    "U1 R1 U2",
    "R1 U4 L1 U1 L1 U1 L1 U1 L4 D1 L1 D1 L1 D1 L1 U1",
    "L1 U1 L1 U1 L4 D1 L1 D1 L1 D1 L1",
    "BM +2,0",
    "P4,4",
};
// The outline ends at (8,1), next to the (9,1) drawn at the start, which closes it. BM +1,+3 then
// puts the pen at (9,4), inside the heart, for the fill. A gap in the outline would let P4,4 run
// out over the card.
constexpr std::string_view kHeartLargeInverted[] = {
    "C4",
    "BM +9,+0",
    "D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D2 R1 D3 L1",
    "D1 L1 D1 L1 D1 L3 U1 L1 U1 L1 U1 L2 D1 L1 D1 L1 D1 L3 U1 L1",
    "U1 L1 U1 L1 U3 R1 U2 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1",
    "U1",
    "BM +1,+3",
    "P4,4",
};
constexpr std::string_view kHeartSmall[] = {
    "C4",
    "BM +2,+10",
    "U2 L1 U1 L1 U1 L1 U1 R6 L6 U1 R1 U1 R1 D2 R2 U2 R1 D1 R1 D2",
    "L1 D1 L1 D1 L1",
    "BM +0,-2",
    "P4,4",
};
constexpr std::string_view kHeartSmallInverted[] = {
    "C4",
    "BM +1,+4",
    "D2 R1 D1 R1 D1 R1 D1 L6 R6 D1",
    "L1 D1 L1 U2 L2 D2 L1 U1 L1 U2 R1 U1 R1",
    "U1 R1",
    "BM +0,+2",
    "P4,4",
};
// Four staircases of nine steps each bring the pen back to (0,10), and BM +2,0 enters the shape.
// The signed x makes the whole move relative, so the plain 0 means no vertical change, not row 0.
constexpr std::string_view kDiamondLarge[] = {
    "C4",
    "BM +0,+10",
    "R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1",
    "U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1",
    "L1 U1 L1 U1 L1 U1 L1 U1 L1 U1 L1 U1 L1 U1 L1 U1 L1 U1",
    "D1 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 L1",
    "BM +2,0",
    "P4,4",
};
constexpr std::string_view kDiamondSmall[] = {
    "C4",
    "BM +2,+4",
    "D1 R1 D1 R1 D1 R1 L1 D1 L1 D1 L1 D1 U1 L1 U1 L1 U1 L1",
    "R1 U1 R1 U1 R1",
    "BM +0,+2",
    "P4,4",
};
constexpr std::string_view kClubLarge[] = {
    "C0",
    "BM+8,0",
    "R3 D1 R1 D1 R1 D1 R1 D2 L1 D2 L1 D1 L1 D2",
    "R2 U1 R1 U1 R2 D1 R2 D1 R1 D2 R1 D1 L1 D2",
    "L1 D1 L2 D1 L2 U1 L1 U1 L1 U2 L2 D6 R1 D1 R1 D1 R1",
    "L7 R1 U1 R3 U1 L2 R1 U6 L2 D2 L1 D1 L1 D1 L2 U1 L2 U1 L1",
    "U2 L1 U1 R1 U2 R1 U1 R2 U1 R2 D1",
    "R1 D1 R2 U2 L1 U1 L1 U2 L1 U2 R1 U1",
    "R1 U1 R1 U1 R1",
    "BM +1,+2",
    "P0,0",
};
// The stem is two adjacent columns, x 8 and 9, so it needs no fill. The last stroke ends at (9,1)
// and BM +1,+8 moves to (10,9), one row past the bar at y 8, where the lobes join and so fill
// together.
constexpr std::string_view kClubLargeInverted[] = {
    "C0",
    "BM+5,0",
    "R7 L1 D1 L1 D1 L1 D6 R2 U2 R1 U1 R1 U1 R2 D1 R2 D1 R1",
    "D2 R1 D1 L1 D2 L1 D1 L2 D1 L2 U1 L1 U1 L2 D2 R1 D1 R1",
    "D2 R1 D2 L1 D1 L1 D1 L1 D1 L3 U1 L1 U1 L1 U1 L1 U2 R1 U2 R1",
    "U1 R1 U2 L2 D1 L1 D1 L2 U1 L2 U1 L1 U2 L1 U1 R1 U2 R1 U1 R2",
    "U1 R2 D1 R1 D1 R1 D2 R2 U6 L1 U1 L1 R3",
    "BM +1,+8",
    "P0,0",
};
constexpr std::string_view kClubSmall[] = {
    "C0",
    "BM+2,+2",
    "D2 L1 D1 U1 R2 D1 L1 D2 R2 U1 R1 D2 L1 U1 L2",
    "D3 R1 L2 R1 U3 L2 D1 L1 U2 R1",
};
constexpr std::string_view kClubSmallInverted[] = {
    "C0",
    "BM+1,+12",
    "U2 R1 U1 D1 L2 U1 R1 U2 L2 D1 L1 U2 R1 D1 R2",
    "U3 L1 R2 L1 D3 R2 U1 R1 D2 L1",
};
// The stem's sides stand at x 8 and 10 with column 9 open between them, so the one fill from (9,3)
// also runs down the stem and stops at the line of the foot at y 20.
constexpr std::string_view kSpadeLarge[] = {
    "C0",
    "BM+9,0",
    "D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D2 R1 D3 L1",
    "D1 L1 D1 L1 D1 L3 U1 L2 D4 R1 D1 R1 D1 R1 L8 R1 U1 R4 L3 U1",
    "R1 U4 L2 D1 L3 U1 L1 U1 L1 U1 L1 U3 R1 U2 R1 U1 R1 U1 R1 U1",
    "R1 U1 R1 U1 R1 U1 R1 U1 R1",
    "BM +0,+2",
    "P0,0",
};
constexpr std::string_view kSpadeLargeInverted[] = {
    "C0",
    "BM+4,0",
    "R9 L1 D1 L1 D1 L1 D4 R2 U1 R3 D1 R1 D1 R1 D1 R1 D3 L1 D2 L1",
    "D1 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 U1 L1 U1 L1 U1",
    "L1 U1 L1 U1 L1 U1 L1 U1 L1 U1 L1 U2 L1 U3 R1 U1 R1 U1 R1 U1",
    "R3 D1 R2 U4 L1 U1 L1 R4 L1",
    "BM +0,+5",
    "P0,0",
};
constexpr std::string_view kSpadeSmall[] = {
    "C0",
    "BM+2,+2",
    "D2 R1 D1 R1 D1 R1 D2 L1 D1 U1 L2 D3 R1 L2 R1 U3 L2 D1 U1 L1",
    "U2 R1 U1 R1 U1 R1",
    "BM +0,+2",
    "P0,0",
};
constexpr std::string_view kSpadeSmallInverted[] = {
    "C0",
    "BM+0,+2",
    "R2 L1 D3 R2 U1 D1 R1 D2 L1 D1 L1 D1 L1 D2 U2 L1 U1 L1 U1 L1",
    "U2 R1 U1 D1 R2",
    "BM +0,+2",
    "P0,0",
};
// The strokes equal those of kDiamondSmall, whose outline a half turn leaves unchanged; only the
// start differs, (1,5) instead of (2,4).
constexpr std::string_view kDiamondSmallInverted[] = {
    "C4",
    "BM +1,+5",
    "D1 R1 D1 R1 D1 R1 L1 D1 L1 D1 L1 D1 U1 L1 U1 L1 U1 L1",
    "R1 U1 R1 U1 R1",
    "BM +0,+2",
    "P4,4",
};

// ---- the ace of spades -----------------------------------------------------

constexpr std::string_view kAceSpade[] = {
    "C0",
    "BM+0,+19",
    "D1 R1 D1 R1 D1 R1 D1 R1 D1 R1",
    "D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1 D1 R1",
    "D1 R1 D1 R1 D1 R1 D1 R1 D1 R1",
    "D3 R1 D5 L1 D3 L1 D1 L1 D1 L1 D1 L1 D1 L1 D1 L1",
    "D1 L6 U1 L4 D6 R2 D2 R2 D2 R2 D2 R1 L18 R1",
    "U2 R2 U2 R2 U2 R2 U6 L4 D1 L6 U1 L1 U1 L1 U1 L1 U1 L1",
    "U1 L1 U1 L1 U3 L1 U5 R1 U3 R1 U1 R1 U1 R1 U1 R1",
    "U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1",
    "U1 R1 U1 R1 U1 R1 U1 R1 U1 R1 U1 R1",
    "BM +0,+2",
    "P0,0",
};

}  // namespace

// The spans only point at the arrays above, which have static storage and so stay valid. Each pair
// must be upright, then inverted, to match RankGlyph. Entry 0 lets the rank serve directly as the
// index.
const RankGlyph rankGlyphs[14] = {
    {},
    {kRankAUpright, kRankAInverted},
    {kRank2Upright, kRank2Inverted},
    {kRank3Upright, kRank3Inverted},
    {kRank4Upright, kRank4Inverted},
    {kRank5Upright, kRank5Inverted},
    {kRank6Upright, kRank6Inverted},
    {kRank7Upright, kRank7Inverted},
    {kRank8Upright, kRank8Inverted},
    {kRank9Upright, kRank9Inverted},
    {kRank10Upright, kRank10Inverted},
    {kRankJUpright, kRankJInverted},
    {kRankQUpright, kRankQInverted},
    {kRankKUpright, kRankKInverted},
};

const SuitGlyphs heartGlyphs = {kHeartLarge, kHeartLargeInverted, kHeartSmall, kHeartSmallInverted};
// A half turn about (9,10) maps the large outline onto itself, (0,10) to (18,10) for example, so
// one table fills both slots.
const SuitGlyphs diamondGlyphs = {kDiamondLarge, kDiamondLarge, kDiamondSmall,
                                  kDiamondSmallInverted};
const SuitGlyphs clubGlyphs = {kClubLarge, kClubLargeInverted, kClubSmall, kClubSmallInverted};
const SuitGlyphs spadeGlyphs = {kSpadeLarge, kSpadeLargeInverted, kSpadeSmall, kSpadeSmallInverted};

// drawAceOfSpades must draw this before the medallion, because the black fill would otherwise
// cover the grey disc and its rings.
const Glyph aceSpadeGlyph = kAceSpade;

}  // namespace board
