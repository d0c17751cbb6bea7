/*
 * Runs the crop editor: a load or an export suspends on the UI thread while a worker decodes or
 * crops, then resumes there and reports by signals. loadImage clears the old state and stores the
 * decoded size and preview; the next syncViewport derives the scales and the transform from them,
 * and only then do panBy and zoomBy act. exportCrop hands the worker copies of that state. The
 * controller may be destroyed during a wait, so the coroutines hold it by QPointer and test it
 * before touching it again.
 */
#include "common/image_crop/image_crop_editor_controller.h"

#include "common/image_crop/image_crop_editor_exception.h"
#include "common/image_crop/image_crop_editor_service.h"
#include "core/utils/detached_task.h"
#include "platform/errors/attempt.h"
#include "platform/errors/coded_exception.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>

namespace quorvalin {

namespace {

// What crosses back from the worker: the value or the failure. QFuture copies its results, so
// the result travels shared.
template <typename T> struct ImageCropWorkerResult {
    // Set when the work returned; when it threw, this stays empty and failure is set instead.
    std::optional<T> value;
    std::exception_ptr failure;

    // Rethrows the worker's exception in the caller. The value is moved out, so take it once.
    T take()
    {
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*value);
    }
};

template <typename T, typename Work> QFuture<std::shared_ptr<ImageCropWorkerResult<T>>> imageCropOnWorker(Work work)
{
    return QtConcurrent::run([work = std::move(work)]() {
        auto result = std::make_shared<ImageCropWorkerResult<T>>();
        try {
            result->value = work();
        } catch (...) {
            // Caught here so that take() can rethrow the original exception, whatever its type, on
            // the awaiting side.
            result->failure = std::current_exception();
        }
        return result;
    });
}

// Plain values in, so that nothing of the controller is read on the worker.
QFuture<std::shared_ptr<ImageCropWorkerResult<ImageCropDecodedImage>>> startImageCropDecode(QByteArray source)
{
    return imageCropOnWorker<ImageCropDecodedImage>(
        [source = std::move(source)]() { return ImageCropEditorService::instance().decodeForDisplay(source); });
}

QFuture<std::shared_ptr<ImageCropWorkerResult<QByteArray>>> startImageCropExport(QTransform transform, ImageCropExportConfig config,
                                                                                 QSize imageSize, QByteArray source,
                                                                                 double pixelRatio, QRectF frame)
{
    // Capturing by value lets the export run on unchanged while the user pans on or the controller
    // goes away.
    return imageCropOnWorker<QByteArray>([=]() {
        return ImageCropEditorService::instance().cropFromViewport(transform, config, imageSize.height(), imageSize.width(),
                                                                   source, pixelRatio, frame);
    });
}

QCoro::Task<void> imageCropLoadAndReport(QPointer<ImageCropEditorController> controller, QByteArray source)
{
    auto loading = attempt(controller->loadImage(std::move(source)));
    const Attempt<void> loaded = co_await loading;
    // Emitted before the rethrow, so the page hears of the end after a failure too. The failure
    // sits in a local, so rethrowing it needs no controller.
    if (controller)
        Q_EMIT controller->loadingFinished();
    if (loaded.failure)
        std::rethrow_exception(loaded.failure);
}

QCoro::Task<void> imageCropConfirm(QPointer<ImageCropEditorController> controller, QRectF frame)
{
    auto exporting = attempt(controller->exportCrop(frame));
    const Attempt<QByteArray> exported = co_await exporting;
    if (!controller)
        co_return;
    if (exported.failure) {
        // A crop error is an expected outcome and is only signalled; any other failure is logged
        // as well, since the signal carries no more than a flag.
        const bool cropError = codeOf<ImageCropEditorException>(exported.failure).has_value();
        if (!cropError)
            qDebug().noquote() << "Image crop export failed:" << failureText(exported.failure);
        Q_EMIT controller->exportFailed(cropError);
        co_return;
    }
    const QByteArray bytes = *exported.value;
    Q_EMIT controller->exported(bytes);
}

} // namespace

ImageCropEditorController::ImageCropEditorController(QObject *parent) : ImageCropEditorController(ImageCropExportConfig(), parent) {}

ImageCropEditorController::ImageCropEditorController(ImageCropExportConfig config, QObject *parent)
    : QObject(parent), m_config(std::move(config))
{
    // Raises the image reader's allocation limit before the first decode.
    ImageCropEditorService::instance();
}

// Fits the largest frame into the area less its margins. An area of 400 × 600 leaves 352 × 552;
// with ratio 1 the width limits, giving 352 × 352 at (24, 124).
QRectF ImageCropEditorController::frameRectFor(const ImageCropExportConfig &config, const QSizeF &areaSize)
{
    const double availableWidth = std::max(0.0, areaSize.width() - 2 * kFrameMargin);
    const double availableHeight = std::max(0.0, areaSize.height() - 2 * kFrameMargin);
    double width = 0;
    double height = 0;
    if (config.frameShape() == ImageCropFrameShape::Circle) {
        width = height = std::min(availableWidth, availableHeight);
    } else {
        const double ratio = config.aspectRatio();
        // Wider than the ratio means the height limits the frame. The height test comes first to
        // keep the division off zero.
        if (availableHeight > 0 && availableWidth / availableHeight > ratio) {
            width = ratio * availableHeight;
            height = availableHeight;
        } else {
            width = availableWidth;
            height = ratio > 0 ? availableWidth / ratio : 0;
        }
    }
    // With no height to spare the frame hangs from the top margin instead of centring above it.
    const double top = availableHeight > 0 ? (areaSize.height() - height) / 2 : std::min(kFrameMargin, areaSize.height() / 2);
    return QRectF((areaSize.width() - width) / 2, top, width, height);
}

// The larger of the two ratios makes the image cover the frame on both axes. A 600 × 400 image
// over a 300 × 300 frame gets max(0.5, 0.75) = 0.75, so it is drawn 450 × 300 and overhangs 75 on
// the left and right. Both image sides must be above zero; syncViewport checks that.
ImageCropEditorController::InitialViewport ImageCropEditorController::initialViewportFor(const QRectF &frame, const QSizeF &imageSize)
{
    const double base = std::max(frame.width() / imageSize.width(), frame.height() / imageSize.height());
    const QPointF centre = frame.center();
    InitialViewport viewport;
    viewport.baseScale = base;
    viewport.transform = QTransform(base, 0, 0, base, centre.x() - imageSize.width() * base / 2,
                                    centre.y() - imageSize.height() * base / 2);
    return viewport;
}

QTransform ImageCropEditorController::zoomedTransform(const QTransform &transform, double factor, const QPointF &focus,
                                                      double minimumScale, double maximumScale)
{
    const double current = transform.m11();
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(factor > 0) || !(current > 0))
        return transform;
    // std::clamp needs ordered bounds, hence the inner max.
    const double target = std::clamp(current * factor, minimumScale, std::max(minimumScale, maximumScale));
    // The offset must follow the clamped scale, not the requested factor, or the image would drift
    // at the limit. From scale 1 and offset 0, factor 2 about x = 100 with a maximum of 1.5 gives
    // offset 1.5 × (0 − 100) + 100 = −50, and image point 100 still lands on 150 − 50 = 100.
    const double applied = target / current;
    // p' = applied × (current × p + t − focus) + focus
    return QTransform(target, 0, 0, target, applied * (transform.dx() - focus.x()) + focus.x(),
                      applied * (transform.dy() - focus.y()) + focus.y());
}

double ImageCropEditorController::wheelZoomFactor(double angleDeltaY)
{
    // An exponential makes turns multiply: a notch forward and a notch back give exp(0.2) ×
    // exp(−0.2) = 1, the starting scale.
    return std::exp(angleDeltaY / 120.0 * 0.2);
}

void ImageCropEditorController::setConfig(const ImageCropExportConfig &config)
{
    if (m_config == config)
        return;
    m_config = config;
    Q_EMIT configChanged();
}

QCoro::Task<void> ImageCropEditorController::loadImage(QByteArray source)
{
    // Taken before the wait and compared after it, to tell whether this load is still the latest.
    const quint64 generation = ++m_loadGeneration;
    m_source = source;
    m_imageSize = QSize();
    m_preview = QImage();
    m_viewportReady = false;
    m_pixelRatio = 1;
    Q_EMIT imageChanged();
    Q_EMIT viewportChanged();

    QPointer<ImageCropEditorController> self(this);
    auto decoding = startImageCropDecode(std::move(source));
    const std::shared_ptr<ImageCropWorkerResult<ImageCropDecodedImage>> result = co_await decoding;
    // The pointer is tested first because the generation is read through it. Leaving before take()
    // also drops the failure of an overtaken decode.
    if (!self || generation != self->m_loadGeneration)
        co_return; // a newer load or the page's end took over
    // Throws for a failed decode before anything is stored, which leaves the image empty.
    const ImageCropDecodedImage decoded = result->take();
    self->m_imageSize = decoded.pixelSize;
    self->m_preview = decoded.preview;
    Q_EMIT self->imageChanged();
    Q_EMIT self->viewportChanged();
}

void ImageCropEditorController::startLoading(const QByteArray &source)
{
    DetachedTask::start(imageCropLoadAndReport(QPointer<ImageCropEditorController>(this), source));
}

QSizeF ImageCropEditorController::displayImageSize() const
{
    if (m_imageSize.isEmpty())
        return QSizeF(0, 0);
    // At pixel ratio 2 an image 1200 pixels wide measures 600 here.
    return QSizeF(m_imageSize.width() / m_pixelRatio, m_imageSize.height() / m_pixelRatio);
}

void ImageCropEditorController::syncViewport(const QRectF &frame, double pixelRatio)
{
    if (!(pixelRatio > 0))
        return;
    const bool ratioChanged = m_pixelRatio != pixelRatio;
    // Stored even when no image is there yet, as the first viewport and the export both depend on
    // it.
    m_pixelRatio = pixelRatio;
    // Once the viewport is set, a new layout must not undo the user's pan and zoom; only a changed
    // ratio is announced, because displayImageSize follows from it.
    if (m_viewportReady || m_imageSize.isEmpty()) {
        if (ratioChanged)
            Q_EMIT viewportChanged();
        return;
    }
    const QSizeF imageSize = displayImageSize();
    if (!(imageSize.width() > 0) || !(imageSize.height() > 0))
        return;
    const InitialViewport viewport = initialViewportFor(frame, imageSize);
    m_baseScale = viewport.baseScale;
    // The covering scale is also the lower limit, so zooming out stops there. A base of 0.75 gives
    // a range of 0.75 to 3.
    m_minimumScale = viewport.baseScale;
    m_maximumScale = kMaximumZoom * viewport.baseScale;
    // Limits and flag are in place before setTransform emits, so its listeners read values that
    // match the new transform.
    m_viewportReady = true;
    setTransform(viewport.transform);
    Q_EMIT viewportChanged();
}

QCoro::Task<QByteArray> ImageCropEditorController::exportCrop(QRectF frame)
{
    if (m_source.isEmpty() || m_imageSize.isEmpty())
        throw ImageCropEditorException::nothingToCrop(QStringLiteral("no image is loaded"));
    setExporting(true);
    QPointer<ImageCropEditorController> self(this);
    auto cropping = startImageCropExport(m_transform, m_config, m_imageSize, m_source, m_pixelRatio, frame);
    const std::shared_ptr<ImageCropWorkerResult<QByteArray>> result = co_await cropping;
    // Cleared before take() can throw, otherwise a failed export would leave the flag set and
    // confirmCrop would ignore later calls.
    if (self)
        self->setExporting(false);
    const QByteArray bytes = result->take();
    co_return bytes;
}

void ImageCropEditorController::confirmCrop(const QRectF &frame)
{
    if (m_exporting)
        return;
    DetachedTask::start(imageCropConfirm(QPointer<ImageCropEditorController>(this), frame));
}

void ImageCropEditorController::panBy(double dx, double dy)
{
    if (!m_viewportReady)
        return;
    QTransform moved = m_transform;
    // The offset applies after the scale, so dx and dy are distances in the crop area, the same at
    // any zoom.
    moved.setMatrix(moved.m11(), moved.m12(), moved.m13(), moved.m21(), moved.m22(), moved.m23(), moved.dx() + dx, moved.dy() + dy,
                    moved.m33());
    setTransform(moved);
}

void ImageCropEditorController::zoomBy(double factor, const QPointF &focus)
{
    if (!m_viewportReady)
        return;
    setTransform(zoomedTransform(m_transform, factor, focus, m_minimumScale, m_maximumScale));
}

void ImageCropEditorController::dispose()
{
    // Makes a decode still running fail the generation check in loadImage, so it cannot bring the
    // image back.
    ++m_loadGeneration;
    m_source.clear();
    m_imageSize = QSize();
    m_preview = QImage();
    m_viewportReady = false;
    Q_EMIT imageChanged();
    Q_EMIT viewportChanged();
}

void ImageCropEditorController::setTransform(const QTransform &transform)
{
    // An unchanged transform emits nothing, which spares bound views an update.
    if (m_transform == transform)
        return;
    m_transform = transform;
    Q_EMIT transformChanged();
}

void ImageCropEditorController::setExporting(bool exporting)
{
    if (m_exporting == exporting)
        return;
    m_exporting = exporting;
    Q_EMIT exportingChanged();
}

} // namespace quorvalin
