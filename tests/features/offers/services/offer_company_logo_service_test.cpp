/*
 * Feeds pictures and other bytes to the logo encoder and decodes the stored Base64 text again to
 * see what was kept. Decodable pictures must come out as 480 by 216 JPEGs on white, and other
 * bytes must come back unchanged unless they exceed the size limit. The helpers build the inputs
 * in memory, so no image files are needed.
 */
#include "features/offers/models/offer_company_logo_too_large_exception.h"
#include "features/offers/services/offer_company_logo_service.h"
#include "support/coroutines.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace quorvalin;

namespace {

QByteArray encodedLogoPicture(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage filledLogoPicture(int width, int height, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

// What the stored text decodes to, and the format its bytes announce.
struct StoredLogo {
    QImage image;
    QByteArray format;
};

// The reader gets no file name or format hint, so the format it reports comes from the bytes
// themselves.
StoredLogo decodeStoredLogo(const QString &base64)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    return {reader.read(), format};
}

// JPEG is lossy, so colours can't be compared exactly. A difference of up to 23 per channel is
// accepted, which still separates the test colours from each other and from white.
bool logoColourNear(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

// A PNG that declares a size without the pixels to match: what a picture bomb looks like.
QByteArray pngDeclaring(quint32 width, quint32 height)
{
    // Starts from a real one-pixel PNG, so everything but the declared size stays well formed.
    QByteArray png = encodedLogoPicture(filledLogoPicture(1, 1, Qt::red), "png");
    // The IHDR chunk follows the 8-byte signature: length (4), "IHDR" (4), width (4), height (4), ...
    const auto putBigEndian = [&png](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = char((value >> (24 - 8 * i)) & 0xff);
    };
    putBigEndian(16, width);
    putBigEndian(20, height);
    // The chunk's CRC covers its type and data (17 bytes from offset 12).
    quint32 crc = 0xffffffffu;
    // This is the CRC-32 that PNG uses, computed bit by bit. The checksum must match the new
    // header, or a decoder could reject the file as damaged and the size would never be looked at.
    for (int i = 12; i < 12 + 17; ++i) {
        crc ^= quint8(png[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    // The checksum is stored inverted, right behind the covered bytes: 12 + 17 = 29.
    putBigEndian(29, ~crc);
    return png;
}

} // namespace

TEST(OfferCompanyLogoServiceTest, PicturesBecome480By216JpegsWithTheContentFittedAndCentred)
{
    // The rectangles follow from scaling to fit. A 960 by 216 picture is halved to 480 by 108,
    // leaving (216 - 108) / 2 = 54 rows above it. A 50 by 100 picture grows by 2.16 to 108 by 216,
    // leaving (480 - 108) / 2 = 186 columns on its left.
    const struct {
        const char *what;
        QImage picture;
        const char *format;
        QRect content; // where the picture lies in the logo; white around it
    } cases[] = {
        {"exact size PNG", filledLogoPicture(480, 216, QColor(200, 30, 30)), "png", QRect(0, 0, 480, 216)},
        {"twice as wide", filledLogoPicture(960, 216, QColor(30, 30, 200)), "png", QRect(0, 54, 480, 108)},
        {"tall and small", filledLogoPicture(50, 100, QColor(30, 160, 30)), "bmp", QRect(186, 0, 108, 216)},
        {"transparent parts turn white", filledLogoPicture(480, 216, Qt::transparent, QImage::Format_ARGB32), "png", QRect()},
    };
    for (const auto &c : cases) {
        const QString text = test::run(OfferCompanyLogoService::instance().encodeLogoBase64(encodedLogoPicture(c.picture, c.format)));
        // Decoding skips characters outside the alphabet, so encoding again gives the same text
        // just when there were none.
        EXPECT_EQ(QByteArray::fromBase64(text.toLatin1()).toBase64(), text.toLatin1()) << c.what << ": standard Base64, no line breaks";
        const StoredLogo stored = decodeStoredLogo(text);
        EXPECT_EQ(stored.format, "jpeg") << c.what;
        ASSERT_EQ(stored.image.size(), QSize(480, 216)) << c.what;
        const QColor inside = c.picture.pixelColor(0, 0).alpha() == 0 ? QColor(Qt::white) : c.picture.pixelColor(0, 0);
        if (c.content.isValid()) {
            EXPECT_TRUE(logoColourNear(stored.image.pixelColor(c.content.center()), inside)) << c.what;
        }
        // The points lie slightly inside two opposite corners, and the content is widened by three
        // pixels to allow for blurred edges.
        for (const QPoint corner : {QPoint(2, 2), QPoint(477, 213)}) {
            const bool covered = c.content.isValid() && c.content.adjusted(-3, -3, 3, 3).contains(corner);
            EXPECT_TRUE(logoColourNear(stored.image.pixelColor(corner), covered ? inside : QColor(Qt::white))) << c.what;
        }
    }
}

TEST(OfferCompanyLogoServiceTest, BytesThatDoNotDecodeAreKeptUpToTheSizeLimit)
{
    const QByteArray notAPicture("%PDF-1.7 certainly not an image");
    EXPECT_EQ(test::run(OfferCompanyLogoService::instance().encodeLogoBase64(notAPicture)), QString::fromLatin1(notAPicture.toBase64()));

    // A picture that claims more pixels than may be decoded is kept as it came as well.
    const QByteArray bomb = pngDeclaring(100000, 100000);
    // Ten billion pixels are declared, and the input must come back byte for byte.
    EXPECT_EQ(OfferCompanyLogoService::prepareImage(bomb), bomb);

    const QByteArray atLimit(OfferCompanyLogoService::kMaxLogoBytes, 'x');
    const QString stored = test::run(OfferCompanyLogoService::instance().encodeLogoBase64(atLimit));
    // Base64 turns three bytes into four characters, so a million characters hold at most 750,000
    // bytes. One byte above the limit must throw.
    EXPECT_EQ(stored.size(), 1000000);
    const QByteArray overLimit(OfferCompanyLogoService::kMaxLogoBytes + 1, 'x');
    EXPECT_THROW(test::run(OfferCompanyLogoService::instance().encodeLogoBase64(overLimit)), OfferCompanyLogoTooLargeException);
}
