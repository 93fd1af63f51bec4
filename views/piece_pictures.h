// The four piece pictures of the board, drawn by the program: 45 x 45 with transparent
// surroundings, indexed by piece code minus 1.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>

inline constexpr int PiecePictureSize = 45;

// Black man, black king, white man, white king.
std::array<QImage, 4> MakePieceList();
QImage MakePiecePicture(uint8_t pieceCode);
