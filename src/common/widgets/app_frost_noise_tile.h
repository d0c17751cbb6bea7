#pragma once

#include <QByteArray>
#include <QImage>

namespace quorvalin {

// The frost grain: a 128 × 128 RGBA tile (row-major, 4 bytes a pixel) of two smooth value-noise
// grids from a generator seeded with 42, box-blurred. Colours lie in 238 … 252 and alpha in
// 10 … 24. Computed in integers, so every platform makes the same bytes.
namespace AppFrostNoiseTile {

constexpr int kSize = 128;
constexpr qsizetype kByteCount = qsizetype(kSize) * kSize * 4;
constexpr quint64 kSeed = 42;

// The noise before the blur.
QByteArray unblurredPixels();
// Two one-dimensional passes (horizontal, then vertical), each the truncated mean of the seven
// pixels at offsets -3 … +3, with coordinates clamped at the borders.
void boxBlur(QByteArray &pixels);
// The finished tile's bytes.
QByteArray pixels();
// The finished tile as an 8-bit RGBA image.
QImage image();

} // namespace AppFrostNoiseTile

} // namespace quorvalin
