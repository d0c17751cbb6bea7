#include "common/constants/app_assets.h"
#include "common/widgets/brand_icon_image_provider.h"

#include <QImageReader>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace quorvalin {
namespace {

// What an Image with this sourceSize shows when it reads the file itself.
QImage readFromFile(const QSize &sourceSize)
{
    QImageReader reader(AppAssets::brandIconPath());
    if (sourceSize.isValid())
        reader.setScaledSize(sourceSize);
    return reader.read();
}

// The mean difference of a colour channel (or alpha) between two images of one size, as drawn:
// premultiplied, so that the colour of a transparent pixel does not count.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const QImage right = b.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    double total = 0;
    for (int y = 0; y < left.height(); ++y) {
        const uchar *l = left.constScanLine(y);
        const uchar *r = right.constScanLine(y);
        for (int x = 0; x < left.width() * 4; ++x)
            total += std::abs(int(l[x]) - int(r[x]));
    }
    return total / (left.width() * left.height() * 4.0);
}

TEST(BrandIconImageProviderTest, GivesTheIconAtEachAskedSizeAsTheFileReadAtThatSizeImageAndTextureAlike)
{
    BrandIconImageProvider::startDecoding();
    BrandIconImageProvider provider;
    struct Row {
        QSize requested;
        QSize expected;
    };
    const Row rows[] = {
        {QSize(22, 22), QSize(22, 22)},   // the title bar's
        {QSize(176, 176), QSize(176, 176)}, // the splash's 88 at twice the pixels
        {QSize(88, 0), QSize(88, 88)},    // one side: the other in proportion
        {QSize(0, 44), QSize(44, 44)},
        {QSize(), QSize(512, 512)},       // nothing asked: the file's own
        {QSize(0, 0), QSize(512, 512)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.requested.width() << "x" << row.requested.height());
        QSize original;
        const QImage image = provider.requestImage(QStringLiteral("icon"), &original, row.requested);
        EXPECT_EQ(original, QSize(512, 512));
        ASSERT_EQ(image.size(), row.expected);
        const QImage fromFile = readFromFile(row.expected == QSize(512, 512) ? QSize() : row.expected);
        // Both average the pixels they shrink, with filters of their own: a line's edge may
        // differ, the picture does not.
        EXPECT_LE(meanDifference(image, fromFile), 2.5) << "of a colour channel, out of 255";
        // What an Image draws: the same pixels, as a texture of their own.
        const std::unique_ptr<QQuickTextureFactory> texture(provider.requestTexture(QStringLiteral("icon"), nullptr, row.requested));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->textureSize(), row.expected);
        EXPECT_EQ(texture->image(), image);
    }
    EXPECT_EQ(AppAssets::brandIcon(), BrandIconImageProvider::iconUrl());
    EXPECT_EQ(AppAssets::brandIcon().scheme(), QStringLiteral("image"));
}

} // namespace
} // namespace quorvalin
