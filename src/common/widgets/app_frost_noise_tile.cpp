/*
 * Generates the frost tile in integer arithmetic from a fixed seed. Two grids of random points,
 * one coarse and one fine, are sampled bilinearly at each pixel, mixed 78 to 22 and turned into a
 * grey value and an alpha. A two-pass box blur then smooths the bytes, which are finally copied
 * into an image.
 */
#include "common/widgets/app_frost_noise_tile.h"

#include "common/widgets/app_frost_noise_random.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quorvalin {

namespace {

// Grid values are 24-bit fractions; a sample adds 7 bits for each of its two interpolation
// fractions (x / 128), so samples are fractions of 2^38, exact in 64-bit integers.
constexpr int kFrostSampleBits = AppFrostNoiseRandom::kFractionBits + 14;

// An n-cell side needs n + 1 points, so that the last cell also has a right and a lower neighbour.
// Values are drawn row by row, the order in which frostSample indexes them, and are stored signed
// because differences between neighbours can be negative.
std::vector<std::int64_t> frostGrid(AppFrostNoiseRandom &random, int n)
{
    std::vector<std::int64_t> grid(std::size_t(n + 1) * std::size_t(n + 1));
    for (std::int64_t &value : grid)
        value = random.nextFraction();
    return grid;
}

// Bilinear value of an n × n cell grid ((n + 1)² points) at pixel (x, y), as a fraction of 2^38.
std::int64_t frostSample(int n, const std::vector<std::int64_t> &grid, int x, int y)
{
    const int gx = x * n; // gx / 128 in cells
    const int gy = y * n;
    // For n = 10 and x = 127, gx is 1270, so ix is 9 and fx is 118, meaning 118/128 of the way
    // across the last cell.
    const int ix = std::clamp(gx / AppFrostNoiseTile::kSize, 0, n - 1);
    const int iy = std::clamp(gy / AppFrostNoiseTile::kSize, 0, n - 1);
    const std::int64_t fx = gx - ix * AppFrostNoiseTile::kSize;
    const std::int64_t fy = gy - iy * AppFrostNoiseTile::kSize;
    auto g = [&](int i, int j) { return grid[std::size_t(i + j * (n + 1))]; };
    const std::int64_t top = g(ix, iy) * 128 + (g(ix + 1, iy) - g(ix, iy)) * fx;
    const std::int64_t bottom = g(ix, iy + 1) * 128 + (g(ix + 1, iy + 1) - g(ix, iy + 1)) * fx;
    return top * 128 + (bottom - top) * fy;
}

// round(v + base), half away from zero, clamped to a byte; v = numerator / denominator ≥ 0.
char frostChannel(int base, std::int64_t numerator, std::int64_t denominator)
{
    // Adding half the denominator before dividing rounds without floating point: 5/2 becomes (10 +
    // 2) / 4 = 3.
    const std::int64_t rounded = (2 * numerator + denominator) / (2 * denominator);
    return char(std::clamp<std::int64_t>(base + rounded, 0, 255));
}

} // namespace

QByteArray AppFrostNoiseTile::unblurredPixels()
{
    AppFrostNoiseRandom random(kSeed);
    // Both grids draw from the same generator, so swapping these two lines or changing a size
    // alters the tile.
    const std::vector<std::int64_t> coarse = frostGrid(random, 10); // 11 × 11 points
    const std::vector<std::int64_t> fine = frostGrid(random, 22);   // 23 × 23 points

    // v = (0.78 a + 0.22 b) × 14 = (78 a + 22 b) × 14 / 100, with a and b fractions of 2^38.
    const std::int64_t denominator = std::int64_t(100) << kFrostSampleBits;
    QByteArray pixels(kByteCount, Qt::Uninitialized);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const std::int64_t a = frostSample(10, coarse, x, y);
            const std::int64_t b = frostSample(22, fine, x, y);
            // At most 1400 × 2^38, below 2^49, so doubling it in frostChannel still fits 64 bits.
            const std::int64_t numerator = (78 * a + 22 * b) * 14;
            const qsizetype offset = 4 * (qsizetype(kSize) * y + x);
            const char colour = frostChannel(238, numerator, denominator);
            pixels[offset] = colour;
            pixels[offset + 1] = colour;
            pixels[offset + 2] = colour;
            // Uses the same noise as the colour, so before the blur alpha is 228 below the grey
            // value at each pixel.
            pixels[offset + 3] = frostChannel(10, numerator, denominator);
        }
    }
    return pixels;
}

void AppFrostNoiseTile::boxBlur(QByteArray &pixels)
{
    Q_ASSERT(pixels.size() == kByteCount);
    QByteArray pass(kByteCount, Qt::Uninitialized);
    auto blurInto = [](const QByteArray &from, QByteArray &to, bool horizontal) {
        const auto *source = reinterpret_cast<const uchar *>(from.constData());
        auto *target = reinterpret_cast<uchar *>(to.data());
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                for (int channel = 0; channel < 4; ++channel) {
                    int sum = 0;
                    for (int d = -3; d <= 3; ++d) {
                        // Clamping repeats the border pixel: at x = 0 the columns read are 0, 0,
                        // 0, 0, 1, 2, 3, so the divisor stays 7.
                        const int sx = horizontal ? std::clamp(x + d, 0, kSize - 1) : x;
                        const int sy = horizontal ? y : std::clamp(y + d, 0, kSize - 1);
                        sum += source[4 * (kSize * sy + sx) + channel];
                    }
                    target[4 * (kSize * y + x) + channel] = uchar(sum / 7);
                }
            }
        }
    };
    // The passes need separate buffers, since blurring in place would read neighbours already
    // averaged. The second pass writes the result back into pixels.
    blurInto(pixels, pass, true);
    blurInto(pass, pixels, false);
}

QByteArray AppFrostNoiseTile::pixels()
{
    QByteArray tile = unblurredPixels();
    boxBlur(tile);
    return tile;
}

QImage AppFrostNoiseTile::image()
{
    const QByteArray tile = pixels();
    const QImage view(reinterpret_cast<const uchar *>(tile.constData()), kSize, kSize, kSize * 4,
                      QImage::Format_RGBA8888);
    // The view only borrows the bytes of tile, which die on return; the deep copy gives the image
    // its own.
    return view.copy();
}

} // namespace quorvalin
