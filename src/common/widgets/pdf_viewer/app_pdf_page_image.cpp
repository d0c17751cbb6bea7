/*
 * Renders a PDF page on a worker thread and paints the latest accepted image. Each change of input
 * goes through scheduleRender(), which raises m_generation and queues at most one render() for a
 * later event loop turn. After its wait, render() compares its own number with m_generation and
 * drops the result if another change came in. Until a new image is accepted, paint() goes on using
 * the old one.
 */
#include "common/widgets/pdf_viewer/app_pdf_page_image.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"
#include "core/utils/detached_task.h"

#include <QFuture>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QQuickWindow>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <cmath>
#include <memory>

namespace quorvalin {

namespace {

// Whole pages beyond this many device pixels are never rendered at once (about 64 MB).
constexpr qint64 kPdfPageImageMaxPixels = 16'000'000;

QFuture<QImage> renderPdfPageInBackground(std::shared_ptr<QPdfDocument> document, int page, QSize pageSize, QRect clip)
{
    // The lambda holds its own share of the document, so the document stays alive until the render
    // ends, even if the controller has let go of it.
    return QtConcurrent::run([document = std::move(document), page, pageSize, clip]() {
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        // Without a clip the page is rendered straight at pageSize. With one, the page is scaled
        // to pageSize and only the clip comes out: a 300 × 200 clip of a 1000 × 1400 page gives a
        // 300 × 200 image.
        if (clip.isEmpty())
            return document->render(page, pageSize, options);
        options.setScaledSize(pageSize);
        options.setScaledClipRect(clip);
        return document->render(page, clip.size(), options);
    });
}

} // namespace

AppPdfPageImage::AppPdfPageImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

QRectF AppPdfPageImage::drawRect(const QSize &imageSize, const QSizeF &itemSize, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    const QSizeF shown = itemSize * ratio;
    // An item 400.4 wide at ratio 2 covers 800.8 pixels. An 801 pixel image is close enough and is
    // drawn 400.5 wide, unstretched; a 600 pixel image is stretched to 400.4.
    const bool madeForItem = std::abs(imageSize.width() - shown.width()) <= 1.5
                             && std::abs(imageSize.height() - shown.height()) <= 1.5;
    if (madeForItem)
        return QRectF(QPointF(0, 0), QSizeF(imageSize) / ratio);
    return QRectF(QPointF(0, 0), itemSize);
}

void AppPdfPageImage::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QRectF target = drawRect(m_image.size(), size(), ratio);
    if (target.size() != size())
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_image);
}

void AppPdfPageImage::setController(AppPdfViewerController *controller)
{
    if (controller == m_controller)
        return;
    // Without this, document changes in the old controller would go on scheduling renders here.
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (controller)
        connect(controller, &AppPdfViewerController::documentChanged, this, &AppPdfPageImage::scheduleRender);
    Q_EMIT controllerChanged();
    scheduleRender();
}

void AppPdfPageImage::setPageIndex(int pageIndex)
{
    if (pageIndex == m_pageIndex)
        return;
    m_pageIndex = pageIndex;
    Q_EMIT pageIndexChanged();
    scheduleRender();
}

void AppPdfPageImage::setRenderSize(const QSize &size)
{
    if (size == m_renderSize)
        return;
    m_renderSize = size;
    Q_EMIT renderSizeChanged();
    scheduleRender();
}

void AppPdfPageImage::setRenderClip(const QRectF &clip)
{
    if (clip == m_renderClip)
        return;
    m_renderClip = clip;
    Q_EMIT renderClipChanged();
    scheduleRender();
}

void AppPdfPageImage::scheduleRender()
{
    // Raised even when a render is already queued, so that one in progress becomes outdated at
    // once.
    ++m_generation;
    // Several properties change together when the zoom settles: one render after them.
    if (m_renderQueued)
        return;
    m_renderQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the render starts, so a change during its wait can queue the next one.
        m_renderQueued = false;
        // The generation is read when the timer fires. Three changes in one turn that raise it
        // from 5 to 8 start a single render, numbered 8.
        DetachedTask::start(render(m_generation));
    });
}

QCoro::Task<void> AppPdfPageImage::render(quint64 generation)
{
    QPointer<AppPdfPageImage> self(this);
    const std::shared_ptr<QPdfDocument> document = m_controller ? m_controller->document() : nullptr;
    const bool wasRendered = rendered();
    if (!document || m_pageIndex < 0 || m_pageIndex >= document->pageCount() || m_renderSize.isEmpty()) {
        // The old image is cleared here instead of kept, since there is no valid page or size for
        // it to stand for.
        m_image = QImage();
        update();
        if (wasRendered) {
            Q_EMIT renderedChanged();
            Q_EMIT renderedSizeChanged();
        }
        co_return;
    }
    // The clip grows to whole pixels and is then cut to the page: a span from 10.4 to 20.2 becomes
    // 10 to 21. An empty result means the whole page.
    const QRect clip = m_renderClip.toAlignedRect().intersected(QRect(QPoint(0, 0), m_renderSize));
    const QSize outputSize = clip.isEmpty() ? m_renderSize : clip.size();
    // Widened to 64 bits before multiplying, since 50000 × 50000 does not fit in an int. An output
    // of 4000 × 4000 is just allowed.
    if (qint64(outputSize.width()) * outputSize.height() > kPdfPageImageMaxPixels)
        co_return; // the caller asked for too much at once; the last image stays
    auto rendering = renderPdfPageInBackground(document, m_pageIndex, m_renderSize, clip);
    const QImage image = co_await rendering;
    // The item may have been destroyed during the wait, so self must be tested before m_generation
    // or any other member is read.
    if (!self || generation != m_generation)
        co_return;
    const bool resized = image.size() != m_image.size();
    m_image = image;
    update();
    if (!wasRendered)
        Q_EMIT renderedChanged();
    if (resized)
        Q_EMIT renderedSizeChanged();
}

} // namespace quorvalin
