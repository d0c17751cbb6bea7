/*
 * Checks how a profile photo becomes the text that is stored: prepareImage turns picture bytes
 * into a 512 × 512 JPEG, and the Base64 calls prepare, measure and encode in one go. The cases
 * build their sources in memory, send them through the service, decode the result again and probe
 * single pixels, so they judge the picture and not the exact JPEG bytes. Input that cannot be
 * decoded comes back as it was, and the size tests use this to reach an exact prepared length. The
 * last test goes through the coroutine and compares it with the direct call.
 */
#include "features/auth/services/user_profile_photo_service.h"

#include "common/image_crop/image_crop_test_images.h"
#include "features/auth/models/user_profile_photo_too_large_exception.h"
#include "support/coroutines.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

QImage filledPhoto(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The JPEG's picture and its format; a null picture when it is none.
QImage decodedPhoto(const QByteArray &bytes, QByteArray *format)
{
    // QBuffer works on a byte array it does not own, so this local copy has to live until the
    // reader has finished with it.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    *format = reader.format();
    return reader.read();
}

bool nearColour(const QImage &image, int x, int y, const QColor &colour)
{
    const QColor seen = image.pixelColor(x, y);
    // JPEG is lossy, so an exact match would fail even on a flat colour. Each channel may be off
    // by up to 23: for a wanted red of 220, values from 197 to 243 pass.
    return std::abs(seen.red() - colour.red()) < 24 && std::abs(seen.green() - colour.green()) < 24 &&
           std::abs(seen.blue() - colour.blue()) < 24;
}

struct ProbePoint {
    int x;
    int y;
    QColor colour;
};

} // namespace

// Every picture becomes one 512 × 512 JPEG: a square of that size as it is, anything else fitted
// in and centred on white.
TEST(UserProfilePhotoService, PreparedPhotosAreOne512SquareJpegWithThePictureFittedAndCentred)
{
    const QColor red(220, 30, 30);
    const QColor blue(30, 60, 220);
    const QColor white(255, 255, 255);
    const struct {
        const char *why;
        QByteArray source;
        // Points in the finished 512 × 512 picture, kept some pixels away from edges because JPEG
        // blurs them. The 64 × 32 row grows by 8 to 512 × 256, leaving bands of (512 - 256) / 2 =
        // 128, so y = 100 is white and y = 140 is blue.
        std::vector<ProbePoint> probes;
    } rows[] = {
        {"exactly 512 kept, re-encoded from PNG", encodeCropTestImage(cropTestQuadrants(512, 512), "png"),
         {{10, 10, QColor(255, 0, 0)}, {500, 10, QColor(0, 255, 0)}, {10, 500, QColor(0, 0, 255)}, {500, 500, QColor(255, 255, 0)},
          {250, 250, QColor(255, 0, 0)}, {262, 262, QColor(255, 255, 0)}}},
        // 1024 × 768 scales to 512 × 384: white bands of 64 above and below.
        {"1024 x 768 landscape", encodeCropTestImage(filledPhoto(1024, 768, red), "png"),
         {{256, 30, white}, {256, 70, red}, {5, 256, red}, {506, 256, red}, {256, 441, red}, {256, 482, white}}},
        // 300 × 600 scales to 256 × 512: white bands of 128 left and right.
        {"300 x 600 portrait", encodeCropTestImage(filledPhoto(300, 600, blue), "png"),
         {{60, 256, white}, {136, 256, blue}, {376, 256, blue}, {452, 256, white}, {256, 3, blue}, {256, 508, blue}}},
        {"small pictures are enlarged to fit", encodeCropTestImage(filledPhoto(64, 32, blue), "bmp"),
         {{256, 100, white}, {256, 140, blue}, {256, 372, blue}, {256, 412, white}}},
        // EXIF orientation 6 turns the stored 600 × 300 a quarter to the right: upright it is
        // 300 × 600, so the bands are left and right.
        {"EXIF orientation is applied", jpegWithExifOrientation(filledPhoto(600, 300, red), 6),
         {{60, 256, white}, {136, 256, red}, {376, 256, red}, {452, 256, white}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        const QByteArray prepared = UserProfilePhotoService::prepareImage(row.source);
        QByteArray format;
        const QImage image = decodedPhoto(prepared, &format);
        // Stops the test here, since the pixel probes below need a decoded picture.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(format, "jpeg");
        // FF D8 is the marker that opens a JPEG stream. This looks at the bytes themselves, apart
        // from what the reader reports.
        EXPECT_TRUE(prepared.startsWith("\xFF\xD8"));
        EXPECT_EQ(image.size(), QSize(512, 512));
        for (const ProbePoint &probe : row.probes)
            EXPECT_TRUE(nearColour(image, probe.x, probe.y, probe.colour))
                << probe.x << "," << probe.y << " is " << image.pixelColor(probe.x, probe.y).name().toStdString() << ", not "
                << probe.colour.name().toStdString();
    }
}

TEST(UserProfilePhotoService, TransparentPartsTurnWhiteNotBlack)
{
    QImage clear(512, 512, QImage::Format_ARGB32);
    // Qt::transparent has zero in its colour channels as well as in alpha. JPEG stores no alpha,
    // so merely dropping it would leave black; white shows that the picture was laid on a white
    // ground first.
    clear.fill(Qt::transparent);
    QByteArray format;
    const QImage image = decodedPhoto(UserProfilePhotoService::prepareImage(encodeCropTestImage(clear, "png")), &format);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(nearColour(image, 256, 256, Qt::white)) << image.pixelColor(256, 256).name().toStdString();
}

TEST(UserProfilePhotoService, BytesThatDoNotDecodeWithinTheLimitsPassThroughUnchanged)
{
    // The PNG cut to 40 bytes still holds its 8-byte signature and 25-byte header, so its size can
    // be read but its pixels cannot. A readable header alone must not count as a picture.
    const struct {
        const char *why;
        QByteArray bytes;
    } rows[] = {
        {"not an image", QByteArray("%PDF-1.7 not a photo")},
        {"empty", QByteArray()},
        {"truncated PNG", encodeCropTestImage(filledPhoto(64, 64, Qt::red), "png").left(40)},
        // 30000 × 30000 would take 3.6 GB: the declared size is refused before any pixel.
        {"declares a huge picture", bmpHeaderDeclaring(30000, 30000)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(UserProfilePhotoService::prepareImage(row.bytes), row.bytes);
    }
}

TEST(UserProfilePhotoService, PreparedBytesAreRefusedAbove750000)
{
    // Bytes that are no image pass through as they are, so their length is the prepared length.
    const QByteArray limit(750000, 'q');
    // The limit itself is accepted: 750000 / 3 * 4 gives 1000000 Base64 characters, with no
    // padding.
    EXPECT_EQ(UserProfilePhotoService::encodePhotoBase64Now(limit), QString::fromLatin1(limit.toBase64()));
    const QByteArray over(750001, 'q');
    try {
        UserProfilePhotoService::encodePhotoBase64Now(over);
        // Reached only when nothing was thrown. It records the failure without leaving the test.
        ADD_FAILURE() << "750001 bytes were accepted";
    } catch (const UserProfilePhotoTooLargeException &error) {
        EXPECT_EQ(error.byteCount(), 750001);
    }
}

TEST(UserProfilePhotoService, EncodingOnTheWorkerGivesStandardBase64OrThrowsHere)
{
    const QByteArray source = encodeCropTestImage(filledPhoto(800, 600, Qt::darkGreen), "png");
    const QString text = run(UserProfilePhotoService::instance().encodePhotoBase64(source));
    // Strict decoding turns a character outside the standard alphabet into an error instead of
    // skipping it, so the assertion below covers the whole text.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(text.size() % 4, 0) << "padded";
    QByteArray format;
    EXPECT_EQ(decodedPhoto(decoded.decoded, &format).size(), QSize(512, 512));
    // Holds only while preparing the same source twice gives the same bytes.
    EXPECT_EQ(decoded.decoded, UserProfilePhotoService::prepareImage(source));

    // The size error has to come out of the awaited task as its own type, so that a caller can
    // catch it just as with the direct call.
    EXPECT_THROW(run(UserProfilePhotoService::instance().encodePhotoBase64(QByteArray(750001, 'q'))),
                 UserProfilePhotoTooLargeException);
}
