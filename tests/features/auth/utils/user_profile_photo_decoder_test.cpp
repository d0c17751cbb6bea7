/*
 * Checks the way back from stored photo text to a picture. The first step turns Base64 into bytes
 * and refuses text that is too long, empty or malformed; the second decodes bytes to an image,
 * shrinking it to a given side if asked. Both answer bad input with an empty optional, not with an
 * exception.
 */
#include "features/auth/utils/user_profile_photo_decoder.h"

#include "common/image_crop/image_crop_test_images.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

TEST(UserProfilePhotoDecoder, StoredTextsBeyondTheLimitOrNotBase64AreNoPhoto)
{
    // Four characters carry three bytes, so 1000000 characters hold 750000 bytes, the same limit
    // the encoding side accepts. One more character is refused.
    const QString longest(1000000, QLatin1Char('A')); // 750000 zero bytes
    const struct {
        const char *why;
        QString text;
        std::optional<QByteArray> bytes;
    } rows[] = {
        {"standard Base64", QStringLiteral("UXVvcnZhbGlu"), QByteArray("Quorvalin")},
        {"padded", QStringLiteral("YWI="), QByteArray("ab")},
        {"empty", QString(), std::nullopt},
        {"1000000 characters", longest, QByteArray(750000, char(0))},
        {"1000001 characters", longest + QLatin1Char('A'), std::nullopt},
        {"outside the alphabet", QStringLiteral("YW$="), std::nullopt},
        {"URL alphabet", QStringLiteral("_-8="), std::nullopt},
        {"non-ASCII", QStringLiteral("YW\u00c4="), std::nullopt},
        {"an address", QStringLiteral("https://example.com/a.jpg"), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(UserProfilePhotoDecoder::bytesFromBase64(row.text), row.bytes);
    }
}

TEST(UserProfilePhotoDecoder, PicturesDecodeWithinTheirLimits)
{
    const QByteArray png = encodeCropTestImage(cropTestQuadrants(300, 200), "png");
    const std::optional<QImage> whole = UserProfilePhotoDecoder::decode(png);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), QSize(300, 200));

    // The longer side sets the scale: 2048 × 1024 with a limit of 1024 is halved to 1024 × 512,
    // keeping its proportions.
    const std::optional<QImage> shrunk = UserProfilePhotoDecoder::decode(encodeCropTestImage(cropTestQuadrants(2048, 1024), "png"), 1024);
    ASSERT_TRUE(shrunk);
    EXPECT_EQ(shrunk->size(), QSize(1024, 512)) << "decoded down to fit the side";
    EXPECT_EQ(UserProfilePhotoDecoder::decode(png, 1024)->size(), QSize(300, 200)) << "never enlarged";

    // Orientation 8 means a quarter turn, so the stored 120 × 60 comes out as 60 × 120.
    const std::optional<QImage> turned = UserProfilePhotoDecoder::decode(jpegWithExifOrientation(cropTestQuadrants(120, 60), 8));
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->size(), QSize(60, 120));

    EXPECT_FALSE(UserProfilePhotoDecoder::decode(bmpHeaderDeclaring(30000, 30000)));
    // These six bytes are a GIF signature with nothing after it: recognising the format is not
    // enough.
    EXPECT_FALSE(UserProfilePhotoDecoder::decode(QByteArray("GIF89a")));
    EXPECT_FALSE(UserProfilePhotoDecoder::decode(QByteArray()));
}
