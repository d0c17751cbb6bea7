/*
 * Draws QML content in an off-screen window and returns it as a framed JPEG. captureJpeg drives
 * the steps in a fixed order: create the content, let it settle, wait for its pictures, measure,
 * render, encode as PNG, frame. The workers get their data moved into them, so they need nothing
 * from the window. A missing engine, content or image ends in a StateError, but a late picture
 * does not.
 */
#include "features/calculator/share_preview/configurator_share_image_service.h"

#include "common/constants/app_surface_colors.h"
#include "core/utils/ui_yield.h"
#include "features/calculator/share_preview/share_image_process_params.h"
#include "features/calculator/share_preview/share_preview_png_processor.h"
#include "features/calculator/share_preview/share_preview_render_surface.h"
#include "platform/clock/clock.h"
#include "platform/errors/state_error.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QImage>
#include <QImageWriter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <memory>

namespace quorvalin {

namespace {

constexpr std::chrono::milliseconds kImagePollInterval{16};

[[noreturn]] void failWithoutBoundary()
{
    throw StateError(QStringLiteral("Share preview render boundary was not available."));
}

QQuickItem *createShareContent(QQmlEngine &engine, const QByteArray &source, QQuickItem *parent, double width)
{
    QQmlComponent component(&engine);
    // The source bytes are what gets loaded; the URL serves as their base for relative references
    // and as the name in error messages.
    component.setData(source, QUrl(QStringLiteral("qrc:/qt/qml/Quorvalin/features/calculator/share_preview/ShareCapture.qml")));
    if (!component.isReady()) {
        qDebug().noquote() << "ConfiguratorShareImageService: the share content failed to load:" << component.errorString();
        return nullptr;
    }
    QObject *object = component.beginCreate(engine.rootContext());
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        // beginCreate must be matched by completeCreate, even for an object about to be deleted.
        // Without an object, delete does nothing.
        component.completeCreate();
        delete object;
        return nullptr;
    }
    // Keeps the QML garbage collector from deleting the item; the QObject parent set below deletes
    // it instead.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // Inside the off-screen window before the bindings run, so that the cards see the light
    // scope and the window's pixel ratio from their first evaluation.
    item->setParentItem(parent);
    item->setParent(parent);
    // The width is set before completeCreate, so that bindings first evaluate at the share width.
    item->setWidth(width);
    component.completeCreate();
    return item;
}

// Every view in the content that reports whether its picture is current (the isometric views).
void collectImageViews(QQuickItem *item, QList<QPointer<QQuickItem>> &views)
{
    if (item->metaObject()->indexOfProperty("imageCurrent") >= 0)
        views.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collectImageViews(child, views);
}

bool allImagesCurrent(const QList<QPointer<QQuickItem>> &views)
{
    for (const QPointer<QQuickItem> &view : views) {
        // A view destroyed meanwhile counts as current, so the wait cannot hang on it.
        if (view && !view->property("imageCurrent").toBool())
            return false;
    }
    return true;
}

QFuture<QByteArray> encodeSharePngOnWorker(QImage image)
{
    return QtConcurrent::run([image = std::move(image)]() mutable {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // Little compression: the bytes are decoded again at once.
        writer.setQuality(90);
        // A failed write may leave part of a file; clearing it makes empty bytes the one sign of
        // failure, which captureJpeg tests.
        if (!writer.write(image))
            png.clear();
        image = QImage();
        return png;
    });
}

} // namespace

ConfiguratorShareImageService::ConfiguratorShareImageService() : ConfiguratorShareImageService(Options{}) {}

ConfiguratorShareImageService::ConfiguratorShareImageService(Options options) : m_options(std::move(options)) {}

QCoro::Task<QByteArray> ConfiguratorShareImageService::captureJpeg(QQuickItem *context, double logicalWidth)
{
    // Copied before the first wait, so the later steps read these values and not the member.
    const Options options = m_options;
    const ConfiguratorShareExportProfile profile = options.profile;
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    // The negated comparison also refuses NaN, which is not above 0; infinity passes it and needs
    // isfinite.
    if (!engine || !(logicalWidth > 0) || !std::isfinite(logicalWidth))
        failWithoutBoundary();
    const QColor background = AppSurfaceColors::scaffold(false);
    const int width = int(std::ceil(logicalWidth));

    // Owns the window and the content: both go when this frame ends, however it ends.
    auto surface = std::make_unique<SharePreviewRenderSurface>(profile.pixelRatio, background);
    // A provisional square: the height is unknown until the content has been laid out, and
    // render() gets the real size.
    if (!surface->initialize(QSize(width, width)))
        failWithoutBoundary();
    QPointer<QQuickItem> content = createShareContent(*engine, options.contentSource, surface->contentItem(), logicalWidth);
    if (!content)
        failWithoutBoundary();
    surface->polish();

    auto turning = yieldToUi();
    co_await turning;
    auto settling = Clock::instance().sleep(profile.settleDelay);
    co_await settling;

    // The isometric views bake their picture on a worker, which may take longer than the settle.
    QList<QPointer<QQuickItem>> views;
    if (content)
        collectImageViews(content, views);
    // With the default limit, 4000 ms become 4,000,000 µs, about 250 polls of 16 ms at most.
    // Running out is no failure: the loop ends and the capture goes on.
    const qint64 waitEnd = Clock::instance().nowMicrosecondsSinceEpoch()
                           + std::chrono::duration_cast<std::chrono::microseconds>(options.imageWaitLimit).count();
    while (!allImagesCurrent(views)) {
        if (Clock::instance().nowMicrosecondsSinceEpoch() >= waitEnd) {
            qDebug() << "ConfiguratorShareImageService: an isometric view has no current picture; sharing what it shows";
            break;
        }
        surface->polish();
        auto polling = Clock::instance().sleep(kImagePollInterval);
        co_await polling;
    }

    if (!content)
        failWithoutBoundary();
    auto painting = yieldToUi();
    co_await painting;
    if (!content)
        failWithoutBoundary();
    surface->polish();
    // Read after the last polish, which may still change the layout and so the height. Rounding up
    // keeps a fractional last row: 700.2 gives 701.
    const int height = int(std::ceil(content->height()));
    if (height <= 0)
        failWithoutBoundary();
    QImage image = surface->render(QSize(width, height));
    // Only the image is needed from here on, so the window and content go before the encoding
    // starts.
    surface.reset();
    if (image.isNull())
        failWithoutBoundary();

    QFuture<QByteArray> encoding = encodeSharePngOnWorker(std::move(image));
    QByteArray png = co_await encoding;
    if (png.isEmpty())
        throw StateError(QStringLiteral("Share preview PNG encoding failed."));

    ShareImageProcessParams params;
    params.pngBytes = std::move(png);
    params.backgroundArgb = SharePreviewPngProcessor::packColor(background);
    params.profile = profile;
    auto processing = SharePreviewPngProcessor::processOnWorker(std::move(params));
    const QByteArray jpeg = co_await processing;
    co_return jpeg;
}

} // namespace quorvalin
