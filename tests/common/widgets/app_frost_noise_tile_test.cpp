#include "common/widgets/app_frost_noise_tile.h"

#include "common/widgets/app_frost_noise_random.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvalin {
namespace {

// The finished tile of seed 42; a change of the generator, the noise or the blur changes it.
constexpr const char *kFrostTileSha256 = "e1911f74b8ac1310128ad23438b7a33cc66eab6692c6039aeffc5045988a98ca";

struct FrostTileRanges {
    int minColour = 255, maxColour = 0, minAlpha = 255, maxAlpha = 0;
    bool grey = true;
};

FrostTileRanges frostRangesOf(const QByteArray &pixels)
{
    FrostTileRanges ranges;
    const auto *bytes = reinterpret_cast<const uchar *>(pixels.constData());
    for (qsizetype i = 0; i < pixels.size(); i += 4) {
        ranges.grey = ranges.grey && bytes[i] == bytes[i + 1] && bytes[i] == bytes[i + 2];
        ranges.minColour = std::min<int>(ranges.minColour, bytes[i]);
        ranges.maxColour = std::max<int>(ranges.maxColour, bytes[i]);
        ranges.minAlpha = std::min<int>(ranges.minAlpha, bytes[i + 3]);
        ranges.maxAlpha = std::max<int>(ranges.maxAlpha, bytes[i + 3]);
    }
    return ranges;
}

TEST(AppFrostNoiseRandom, SameSeedSameNumbersInTheUnitRange)
{
    AppFrostNoiseRandom first(42), second(42), other(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t value = first.nextFraction();
        EXPECT_EQ(value, second.nextFraction());
        EXPECT_LT(value, 1u << AppFrostNoiseRandom::kFractionBits);
        differs = differs || value != other.nextFraction();
    }
    EXPECT_TRUE(differs);
}

TEST(AppFrostNoiseTile, IsTheSameTileOnEveryRun)
{
    const QByteArray tile = AppFrostNoiseTile::pixels();
    ASSERT_EQ(tile.size(), 128 * 128 * 4);
    EXPECT_EQ(tile, AppFrostNoiseTile::pixels());
    EXPECT_EQ(QCryptographicHash::hash(tile, QCryptographicHash::Sha256).toHex().toStdString(),
              kFrostTileSha256);
}

TEST(AppFrostNoiseTile, ValuesStayInTheirRangesBeforeAndAfterTheBlur)
{
    const QByteArray raw = AppFrostNoiseTile::unblurredPixels();
    QByteArray blurred = raw;
    AppFrostNoiseTile::boxBlur(blurred);
    for (const QByteArray &pixels : {raw, blurred}) {
        const FrostTileRanges ranges = frostRangesOf(pixels);
        EXPECT_TRUE(ranges.grey);
        EXPECT_GE(ranges.minColour, 238);
        EXPECT_LE(ranges.maxColour, 252);
        EXPECT_GE(ranges.minAlpha, 10);
        EXPECT_LE(ranges.maxAlpha, 24);
    }
    // Real grain, not a flat fill; the blur smooths it without flattening it.
    const FrostTileRanges rawRanges = frostRangesOf(raw);
    const FrostTileRanges blurredRanges = frostRangesOf(blurred);
    EXPECT_GE(rawRanges.maxAlpha - rawRanges.minAlpha, 6);
    EXPECT_GE(blurredRanges.maxAlpha - blurredRanges.minAlpha, 3);
    EXPECT_NE(raw, blurred);
    // Colour and alpha move together: both are the same noise value over their bases.
    EXPECT_EQ(rawRanges.maxColour - 238, rawRanges.maxAlpha - 10);
}

// A small image with a known answer: one bright pixel spreads over a 7 × 7 box, each output
// the truncated mean of its seven neighbours along each pass, and the borders clamp.
TEST(AppFrostNoiseTile, BoxBlurAveragesSevenNeighboursPerPassWithClampedBorders)
{
    QByteArray pixels(AppFrostNoiseTile::kByteCount, char(0));
    auto at = [&](int x, int y, int channel) -> uchar & {
        return reinterpret_cast<uchar *>(pixels.data())[4 * (128 * y + x) + channel];
    };
    at(64, 64, 0) = 245;  // 245 / 7 = 35 after the first pass, 35 / 7 = 5 after the second
    // A corner: clamping counts it 4 times in each pass (80, then 45); row 0 after the first
    // pass is 80, 60, 40, 20, so (3, 3) gets 20 / 7 = 2.
    at(0, 0, 3) = 140;
    AppFrostNoiseTile::boxBlur(pixels);
    EXPECT_EQ(at(64, 64, 0), 5);
    EXPECT_EQ(at(61, 67, 0), 5);
    EXPECT_EQ(at(60, 64, 0), 0);
    EXPECT_EQ(at(64, 68, 0), 0);
    EXPECT_EQ(at(64, 64, 1), 0);
    EXPECT_EQ(at(0, 0, 3), 45);
    EXPECT_EQ(at(3, 3, 3), 2);
    EXPECT_EQ(at(4, 0, 3), 0);
}

TEST(AppFrostNoiseTile, ImageHoldsTheTileAsRgba)
{
    const QImage image = AppFrostNoiseTile::image();
    ASSERT_EQ(image.size(), QSize(128, 128));
    ASSERT_EQ(image.format(), QImage::Format_RGBA8888);
    const QByteArray tile = AppFrostNoiseTile::pixels();
    for (int y : {0, 37, 127}) {
        const auto *line = reinterpret_cast<const char *>(image.constScanLine(y));
        EXPECT_EQ(QByteArray(line, 128 * 4), tile.mid(qsizetype(y) * 128 * 4, 128 * 4)) << y;
    }
}

} // namespace
} // namespace quorvalin
