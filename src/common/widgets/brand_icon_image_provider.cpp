/*
 * Serves one icon to QML from a local static that the first caller fills. startDecoding() triggers
 * this on a pool thread, and a request arriving meanwhile waits for that decoding instead of
 * starting its own. requestTexture() takes the scaled image from requestImage() and wraps it in a
 * texture factory.
 */
#include "common/widgets/brand_icon_image_provider.h"

#include "common/constants/app_assets.h"

#include <QDebug>
#include <QImageReader>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>

namespace quorvalin {

namespace {

const QImage &decodedIcon()
{
    // C++ runs this initializer once even when threads race for it. A failed read is kept too: the
    // null image stays for the rest of the process and the warning is logged once.
    static const QImage icon = [] {
        QImageReader reader(AppAssets::brandIconPath());
        QImage image = reader.read();
        if (image.isNull())
            qWarning().noquote() << "The application icon could not be read:" << reader.errorString();
        return image;
    }();
    return icon;
}

// The icon at one size, as a texture outside the atlas.
class OwnTexture final : public QQuickTextureFactory {
public:
    explicit OwnTexture(QImage image) : m_image(std::move(image)) {}

    // No atlas option is passed, so the window creates a separate texture.
    QSGTexture *createTexture(QQuickWindow *window) const override { return window->createTextureFromImage(m_image); }
    QSize textureSize() const override { return m_image.size(); }
    int textureByteCount() const override { return int(m_image.sizeInBytes()); }
    QImage image() const override { return m_image; }

private:
    QImage m_image;
};

} // namespace

QUrl BrandIconImageProvider::iconUrl()
{
    return QUrl(QStringLiteral("image://%1/icon").arg(QLatin1String(kProviderId)));
}

BrandIconImageProvider::BrandIconImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Texture)
{
}

void BrandIconImageProvider::startDecoding()
{
    QThreadPool::globalInstance()->start([] { decodedIcon(); });
}

void BrandIconImageProvider::installOn(QQmlEngine &engine)
{
    const QString id = QLatin1String(kProviderId);
    // Adding a provider under an id in use would replace the existing one. The engine owns the
    // provider it is given.
    if (!engine.imageProvider(id))
        engine.addImageProvider(id, new BrandIconImageProvider);
}

QImage BrandIconImageProvider::requestImage(const QString &, QSize *size, const QSize &requestedSize)
{
    const QImage &icon = decodedIcon();
    // Reports the icon's full size, not the scaled one, as Qt expects from a provider.
    if (size)
        *size = icon.size();
    if (icon.isNull() || (requestedSize.width() <= 0 && requestedSize.height() <= 0))
        return icon;
    // One side given: the other keeps the icon's proportions.
    QSize target = requestedSize;
    // For a 512 × 512 icon, a request of 0 × 64 becomes 64 × 64. The null check above keeps the
    // divisor from being zero, and qMax keeps at least one pixel.
    if (target.width() <= 0)
        target.setWidth(qMax(1, icon.width() * target.height() / icon.height()));
    if (target.height() <= 0)
        target.setHeight(qMax(1, icon.height() * target.width() / icon.width()));
    if (target == icon.size())
        return icon;
    // As the image reader scales a file to an Image's sourceSize.
    return icon.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QQuickTextureFactory *BrandIconImageProvider::requestTexture(const QString &id, QSize *size, const QSize &requestedSize)
{
    const QImage image = requestImage(id, size, requestedSize);
    // A null factory tells the engine that the image could not be loaded.
    return image.isNull() ? nullptr : new OwnTexture(image);
}

} // namespace quorvalin
