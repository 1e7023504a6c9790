// The figure pictures of the jack, queen and king.
//
// Each picture is a list of drawing-command strings forming rows of colour
// runs ("C4 R2 ..."), every row ending with "BM -44,+1". The run lengths of
// a row add up to 44, so a row covers 45 pixels, the inside of the frame,
// from the pen's position at the row's left pixel. The jack and the queen
// have 81 rows, the king 79. Attributes: 0, 1, 4, 7 and 14.
//
// court_pictures.cpp is generated from the art in tools/court_art/.
#pragma once

#include <span>
#include <string_view>

namespace board {

using CourtPicture = std::span<const std::string_view>;

extern const CourtPicture jackPicture;
extern const CourtPicture queenPicture;
extern const CourtPicture kingPicture;

constexpr int kPictureWidth = 45;  // pixels across, x+16 to x+60
constexpr int kJackRows = 81;
constexpr int kQueenRows = 81;
constexpr int kKingRows = 79;

}  // namespace board
