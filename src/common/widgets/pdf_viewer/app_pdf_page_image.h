#pragma once

#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSize>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class QPdfDocument;

namespace quorvalin {

// One page of the controller's document, rendered on a worker thread at renderSize (device
// pixels of the whole page) and drawn over the item; with a renderClip, only that part of the
// page (in the same pixels). An image made for the item's size is drawn pixel for pixel (a
// stretch by a pixel or two would blur every line of text); an older one is stretched until the
// next is ready. A render that a newer one overtook is dropped. The renderer leaves unpainted
// paper transparent: the caller draws the paper under it.
class AppPdfPageImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvalin::AppPdfViewerController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int pageIndex READ pageIndex WRITE setPageIndex NOTIFY pageIndexChanged)
    Q_PROPERTY(QSize renderSize READ renderSize WRITE setRenderSize NOTIFY renderSizeChanged)
    Q_PROPERTY(QRectF renderClip READ renderClip WRITE setRenderClip NOTIFY renderClipChanged)
    Q_PROPERTY(bool rendered READ rendered NOTIFY renderedChanged)
    // The pixel size of the image shown (empty before the first render).
    Q_PROPERTY(QSize renderedSize READ renderedSize NOTIFY renderedSizeChanged)

public:
    explicit AppPdfPageImage(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    AppPdfViewerController *controller() const { return m_controller; }
    void setController(AppPdfViewerController *controller);
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int pageIndex);
    QSize renderSize() const { return m_renderSize; }
    void setRenderSize(const QSize &size);
    QRectF renderClip() const { return m_renderClip; }
    void setRenderClip(const QRectF &clip);
    bool rendered() const { return !m_image.isNull(); }
    QSize renderedSize() const { return m_image.size(); }
    const QImage &image() const { return m_image; }

    // Where an image of imageSize pixels is drawn in an item of itemSize at devicePixelRatio:
    // pixel for pixel when it was made for that size (within the pixel that rounding costs),
    // else stretched over the whole item.
    static QRectF drawRect(const QSize &imageSize, const QSizeF &itemSize, qreal devicePixelRatio);

Q_SIGNALS:
    void controllerChanged();
    void pageIndexChanged();
    void renderSizeChanged();
    void renderClipChanged();
    void renderedChanged();
    void renderedSizeChanged();

private:
    void scheduleRender();
    QCoro::Task<void> render(quint64 generation);

    QPointer<AppPdfViewerController> m_controller;
    int m_pageIndex = 0;
    QSize m_renderSize;
    QRectF m_renderClip;
    QImage m_image;
    quint64 m_generation = 0;
    bool m_renderQueued = false;
};

} // namespace quorvalin
