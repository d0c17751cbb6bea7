#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

namespace quorvalin {

// The application's icon (assets/images/app_icon.png) for AppBrandIcon, at the size asked for.
// The 512 px file takes longer to decode than the rest of the splash takes to build, so the
// program starts decoding it on a worker at once (startDecoding) and the first screen only
// scales it down. The image is decoded once per process, by whichever thread asks first. It is
// drawn from a texture of its own: in the scene graph's shared atlas, the only small image of
// the first screens would make it allocate the whole atlas (8 MiB for a 1380 × 920 screen).
class BrandIconImageProvider final : public QQuickImageProvider {
public:
    // The image source that AppBrandIcon shows.
    static constexpr char kProviderId[] = "quorvalin-brand";
    static QUrl iconUrl();

    BrandIconImageProvider();

    // Decodes the icon file on a worker thread.
    static void startDecoding();
    // Adds the provider to an engine that does not have it yet.
    static void installOn(QQmlEngine &engine);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    QQuickTextureFactory *requestTexture(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace quorvalin
