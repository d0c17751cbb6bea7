#include "features/calculator/widgets/tank_3d_visualizer.h"

#include "core/app/bundled_fonts.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/calculator/widgets/configurator_share_theme_scope.h"

#include <QFuture>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

bool visualizerSizeUsable(double value)
{
    return std::isfinite(value) && value > 0.0;
}

QImage rasteriseTankDrawing(Tank3DPainter::Inputs inputs, QSizeF logicalSize, double ratio)
{
    const QSize pixels(static_cast<int>(std::lround(logicalSize.width() * ratio)),
                       static_cast<int>(std::lround(logicalSize.height() * ratio)));
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image; // too large to allocate: the last image stays
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    Tank3DPainter::paint(painter, logicalSize, inputs);
    painter.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

QFuture<QImage> rasteriseTankDrawingInBackground(const Tank3DPainter::Inputs &inputs, QSizeF logicalSize, double ratio)
{
    return QtConcurrent::run(rasteriseTankDrawing, inputs, logicalSize, ratio);
}

} // namespace

Tank3DVisualizer::Tank3DVisualizer(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    // The letters' face must be known before a worker looks it up.
    BundledFonts::loadAll();
    connect(&AppSettings::instance(), &AppSettings::isDarkChanged, this, &Tank3DVisualizer::sync);
}

Tank3DVisualizer::~Tank3DVisualizer() = default;

void Tank3DVisualizer::setWidthModules(qreal modules)
{
    if (modules == m_widthModules)
        return;
    m_widthModules = modules;
    Q_EMIT widthModulesChanged();
    sync();
}

void Tank3DVisualizer::setLengthModules(qreal modules)
{
    if (modules == m_lengthModules)
        return;
    m_lengthModules = modules;
    Q_EMIT lengthModulesChanged();
    sync();
}

void Tank3DVisualizer::setHeightModules(qreal modules)
{
    if (modules == m_heightModules)
        return;
    m_heightModules = modules;
    Q_EMIT heightModulesChanged();
    sync();
}

void Tank3DVisualizer::setMarginPercent(qreal margin)
{
    if (margin == m_marginPercent)
        return;
    m_marginPercent = margin;
    Q_EMIT marginPercentChanged();
    sync();
}

void Tank3DVisualizer::setDevicePixelRatioOverride(double ratio)
{
    m_ratioOverride = ratio;
    refreshImageCurrent();
}

double Tank3DVisualizer::targetPixelRatio() const
{
    double ratio = m_ratioOverride;
    if (!(ratio > 0.0))
        ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    return std::clamp(ratio, 1.0, kMaxPixelRatio);
}

void Tank3DVisualizer::componentComplete()
{
    QQuickItem::componentComplete();
    sync();
}

void Tank3DVisualizer::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        sync();
}

void Tank3DVisualizer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // A new parent may sit inside the share image's scope. (Only the item's own change: ~QQuickItem
    // still sends parentChanged after this class is gone.)
    if (change == ItemParentHasChanged) {
        sync();
    } else if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        sync();
        // Same drawing, other pixels: bake again once the screen change has settled.
        refreshImageCurrent();
        if (m_recording && !m_imageCurrent && !m_bakeTimer.isActive())
            m_bakeTimer = Clock::instance().singleShot(kBakeDelay, [this] { bake(); });
    }
}

void Tank3DVisualizer::sync()
{
    if (!isComponentComplete())
        return;
    const bool dark = ConfiguratorShareThemeScope::isDarkOf(this);
    const QSizeF size(width(), height());
    if (!visualizerSizeUsable(size.width()) || !visualizerSizeUsable(size.height())) {
        clearDrawing();
        return;
    }
    if (m_recording && std::abs(size.width() - m_recording->size.width()) <= kSizeTolerance &&
        std::abs(size.height() - m_recording->size.height()) <= kSizeTolerance &&
        m_recording->widthModules == m_widthModules && m_recording->lengthModules == m_lengthModules &&
        m_recording->heightModules == m_heightModules && m_recording->marginPercent == m_marginPercent &&
        m_recording->isDark == dark)
        return;
    m_recording = Recording{size, m_widthModules, m_lengthModules, m_heightModules, m_marginPercent, dark};
    ++m_generation;
    requestRaster(requestFor(1.0));
    m_bakeTimer = Clock::instance().singleShot(kBakeDelay, [this] { bake(); });
    refreshImageCurrent();
}

void Tank3DVisualizer::clearDrawing()
{
    m_bakeTimer.cancel();
    m_waitingRaster.reset();
    if (m_recording || !m_image.isNull()) {
        m_recording.reset();
        ++m_generation; // whatever is still being drawn is for a size that is gone
        showImage(QImage(), m_generation, 0.0);
    }
    refreshImageCurrent();
}

void Tank3DVisualizer::bake()
{
    if (window() == nullptr || !m_recording)
        return;
    const double ratio = targetPixelRatio();
    if (m_lastRequestedGeneration == m_generation && m_lastRequestedRatio == ratio)
        return; // the raster at this ratio is shown or on its way
    requestRaster(requestFor(ratio));
}

Tank3DVisualizer::RasterRequest Tank3DVisualizer::requestFor(double ratio) const
{
    RasterRequest request;
    request.generation = m_generation;
    request.inputs.widthModules = m_recording->widthModules;
    request.inputs.lengthModules = m_recording->lengthModules;
    request.inputs.heightModules = m_recording->heightModules;
    request.inputs.isDark = m_recording->isDark;
    request.inputs.printMode = false;
    request.inputs.marginPercent = m_recording->marginPercent;
    request.inputs.labelFontSize = kLabelFontSize;
    request.logicalSize = m_recording->size;
    request.ratio = ratio;
    return request;
}

void Tank3DVisualizer::requestRaster(const RasterRequest &request)
{
    m_lastRequestedGeneration = request.generation;
    m_lastRequestedRatio = request.ratio;
    if (m_rasterRunning) {
        m_waitingRaster = request; // the latest request wins; an older waiting one is dropped
        return;
    }
    m_rasterRunning = true;
    // Started on the next turn of the event loop, so that its result never arrives inside the
    // change that asked for it, however fast the worker is.
    QMetaObject::invokeMethod(
        this, [this, request] { DetachedTask::start(rasterise(request)); }, Qt::QueuedConnection);
}

QCoro::Task<void> Tank3DVisualizer::rasterise(RasterRequest request)
{
    QPointer<QObject> self(this);
    auto drawing = rasteriseTankDrawingInBackground(request.inputs, request.logicalSize, request.ratio);
    const QImage image = co_await drawing;
    if (!self)
        co_return;
    m_rasterRunning = false;
    // A result for an older generation is of a drawing that is gone; a failed raster leaves the
    // last image in place.
    if (request.generation == m_generation && !image.isNull())
        showImage(image, request.generation, request.ratio);
    if (m_waitingRaster) {
        const RasterRequest next = *m_waitingRaster;
        m_waitingRaster.reset();
        if (next.generation == m_generation)
            requestRaster(next);
    }
}

void Tank3DVisualizer::showImage(const QImage &image, quint64 generation, double ratio)
{
    m_image = image;
    m_imageGeneration = generation;
    m_imageRatio = ratio;
    m_imageDirty = true;
    update();
    Q_EMIT imageChanged();
    refreshImageCurrent();
}

void Tank3DVisualizer::refreshImageCurrent()
{
    const bool current = !m_image.isNull() && m_recording && m_imageGeneration == m_generation &&
                         m_imageRatio == targetPixelRatio();
    if (current == m_imageCurrent)
        return;
    m_imageCurrent = current;
    Q_EMIT imageCurrentChanged();
}

QSGNode *Tank3DVisualizer::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    const bool drawable = !m_image.isNull() && width() > 0 && height() > 0;
    // A new image gets a new node: the node owns its texture and frees it with itself, after the
    // frame that used it.
    if (node && (m_imageDirty || !drawable)) {
        delete node;
        node = nullptr;
    }
    if (!drawable)
        return nullptr;
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_image));
        node->setFiltering(QSGTexture::Linear);
        m_imageDirty = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace quorvalin
