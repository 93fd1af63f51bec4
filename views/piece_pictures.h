// The four piece pictures of the board, drawn by the program: 45 x 45 with transparent
// surroundings at the designed size, indexed by piece code minus 1; drawn afresh for any
// other size and device pixel ratio.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>

inline constexpr int PiecePictureSize = 45;

// The turned wooden discs, or the high-contrast pieces that differ in shape as well as shade.
enum class TPieceStyle { Classic, HighContrast };

// Black man, black king, white man, white king.
std::array<QImage, 4> MakePieceList();
// pixels is the picture's size on the board; ratio the device pixels per pixel.
QImage MakePiecePicture(uint8_t pieceCode, int pixels = PiecePictureSize, qreal ratio = 1.0,
                        TPieceStyle style = TPieceStyle::Classic);
