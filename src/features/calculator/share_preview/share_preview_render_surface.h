#pragma once

#include <QColor>
#include <QImage>
#include <QSGRendererInterface>
#include <QSize>

#include <memory>

class QOffscreenSurface;
class QQuickItem;
class QQuickRenderControl;
class QQuickWindow;

namespace quorvalin {

// An off-screen Qt Quick window whose effective device pixel ratio is the share picture's (3),
// whatever the screens: text, shapes and the isometric view's bake are drawn at that ratio, not
// scaled up. Renders through QQuickRenderControl into an image (the software scene graph) or a
// texture read back afterwards (OpenGL). Everything it made goes with it.
class SharePreviewRenderSurface {
public:
    SharePreviewRenderSurface(qreal pixelRatio, QColor background);
    ~SharePreviewRenderSurface();
    SharePreviewRenderSurface(const SharePreviewRenderSurface &) = delete;
    SharePreviewRenderSurface &operator=(const SharePreviewRenderSurface &) = delete;

    // False (with a debug line) when the scene graph in use cannot render off-screen here.
    bool initialize(QSize logicalSize);
    // The item that off-screen content is parented to.
    QQuickItem *contentItem() const;
    QQuickWindow *window() const { return m_window.get(); }

    // Lays the items out and lets them prepare (polish), without drawing.
    void polish();
    // Draws the window at the given logical size; a null image when drawing failed.
    QImage render(QSize logicalSize);

private:
    bool usesSoftware() const;
    QSGRendererInterface::GraphicsApi graphicsApi() const;
    bool applyTarget(QSize logicalSize);
    void releaseTexture();
    QImage readTexture() const;

    qreal m_pixelRatio;
    QColor m_background;
    std::unique_ptr<QQuickRenderControl> m_control;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QOffscreenSurface> m_surface;
    QImage m_image;
    QSize m_pixelSize;
    unsigned int m_texture = 0;
    bool m_initialized = false;
};

} // namespace quorvalin
