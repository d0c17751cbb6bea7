/*
 * Draws Qt Quick items off-screen into a QImage at a fixed pixel ratio. initialize comes first: it
 * sizes the window and binds a render target, after which items can be parented to contentItem,
 * polished and drawn with render, which makes a new target on each successful pass. With the
 * software scene graph the target is m_image; with OpenGL it is a texture, read back through a
 * temporary framebuffer. The GL work needs the window's context made current on m_surface, which
 * is why the texture helpers look the context up again each time.
 */
#include "features/calculator/share_preview/share_preview_render_surface.h"

#include <QDebug>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cmath>

namespace quorvalin {

namespace {

// Rounds up so that no fraction of a pixel is cut off: 101 wide at ratio 1.5 is 151.5, which
// becomes 152.
QSize sharePixelSize(QSize logicalSize, qreal ratio)
{
    return QSize(int(std::ceil(logicalSize.width() * ratio)), int(std::ceil(logicalSize.height() * ratio)));
}

// The context belongs to the scene graph, so callers only borrow it and must handle null.
QOpenGLContext *shareSurfaceGlContext(QQuickWindow *window)
{
    QSGRendererInterface *renderer = window->rendererInterface();
    if (!renderer)
        return nullptr;
    return static_cast<QOpenGLContext *>(renderer->getResource(window, QSGRendererInterface::OpenGLContextResource));
}

} // namespace

// The window is built on the control's pointer, so m_control must stay declared before m_window:
// members are initialised in declaration order.
SharePreviewRenderSurface::SharePreviewRenderSurface(qreal pixelRatio, QColor background)
    : m_pixelRatio(pixelRatio), m_background(background), m_control(std::make_unique<QQuickRenderControl>()),
      m_window(std::make_unique<QQuickWindow>(m_control.get()))
{
    m_window->setColor(m_background);
}

SharePreviewRenderSurface::~SharePreviewRenderSurface()
{
    // The content goes before the window that draws it, and the texture before the context.
    if (QQuickItem *root = m_window->contentItem()) {
        // This list is a separate value, so the loop is not disturbed when each child leaves the
        // parent. Items still parented here are deleted, and outside pointers to them dangle
        // afterwards.
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *child : children) {
            child->setParentItem(nullptr);
            delete child;
        }
    }
    releaseTexture();
    m_window.reset();
    m_control.reset();
}

bool SharePreviewRenderSurface::usesSoftware() const
{
    return graphicsApi() == QSGRendererInterface::Software;
}

QSGRendererInterface::GraphicsApi SharePreviewRenderSurface::graphicsApi() const
{
    // The window's own scene graph knows; QQuickWindow::graphicsApi() names only the hardware
    // interfaces and would miss the software adaptation.
    if (QSGRendererInterface *renderer = m_window->rendererInterface())
        return renderer->graphicsApi();
    return QQuickWindow::sceneGraphBackend() == QLatin1String("software") ? QSGRendererInterface::Software
                                                                           : QQuickWindow::graphicsApi();
}

QQuickItem *SharePreviewRenderSurface::contentItem() const
{
    return m_window->contentItem();
}

bool SharePreviewRenderSurface::initialize(QSize logicalSize)
{
    const QSGRendererInterface::GraphicsApi api = graphicsApi();
    // applyTarget can build a target for these two interfaces only.
    if (api != QSGRendererInterface::Software && api != QSGRendererInterface::OpenGL) {
        qDebug() << "SharePreviewRenderSurface: no off-screen rendering for graphics API" << api;
        return false;
    }
    m_window->resize(logicalSize);
    // The software adaptation draws into the image as it is; only hardware ones are set up.
    if (api != QSGRendererInterface::Software && !m_control->initialize()) {
        qDebug() << "SharePreviewRenderSurface: the render control did not initialise";
        return false;
    }
    // Set before the target is made, so render may try again with its own size even if the target
    // fails here.
    m_initialized = true;
    // The ratio must hold before content is made: views read it when they first size themselves.
    return applyTarget(logicalSize);
}

bool SharePreviewRenderSurface::applyTarget(QSize logicalSize)
{
    const QSize pixels = sharePixelSize(logicalSize, m_pixelRatio);
    // A zero or negative size is refused before the existing target is touched.
    if (pixels.isEmpty())
        return false;
    m_pixelSize = pixels;
    if (usesSoftware()) {
        m_image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_image.setDevicePixelRatio(m_pixelRatio);
        m_image.fill(m_background);
        // The target keeps a pointer to m_image, so the image has to be a member that outlives the
        // drawing.
        QQuickRenderTarget target = QQuickRenderTarget::fromPaintDevice(&m_image);
        target.setDevicePixelRatio(m_pixelRatio);
        m_window->setRenderTarget(target);
        return true;
    }
    QOpenGLContext *context = shareSurfaceGlContext(m_window.get());
    if (!context) {
        qDebug() << "SharePreviewRenderSurface: no OpenGL context";
        return false;
    }
    // Made once, in the context's format so that the context can be made current on it, and reused
    // by later calls.
    if (!m_surface) {
        m_surface = std::make_unique<QOffscreenSurface>();
        m_surface->setFormat(context->format());
        m_surface->create();
    }
    if (!context->makeCurrent(m_surface.get()))
        return false;
    // Must precede glGenTextures, which would overwrite the old name in m_texture and leak that
    // texture.
    releaseTexture();
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    gl->glGenTextures(1, &m_texture);
    gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    // The default minifying filter expects mipmaps, and this texture has a single level.
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The null pointer reserves storage without uploading pixels; the contents are undefined until
    // a frame is drawn.
    gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    QQuickRenderTarget target = QQuickRenderTarget::fromOpenGLTexture(m_texture, pixels);
    target.setDevicePixelRatio(m_pixelRatio);
    m_window->setRenderTarget(target);
    return true;
}

// Without a usable context the name is dropped with no GL call. Either way m_texture ends at 0, so
// a second call does nothing.
void SharePreviewRenderSurface::releaseTexture()
{
    if (m_texture == 0)
        return;
    QOpenGLContext *context = shareSurfaceGlContext(m_window.get());
    if (context && m_surface && context->makeCurrent(m_surface.get()))
        context->functions()->glDeleteTextures(1, &m_texture);
    m_texture = 0;
}

void SharePreviewRenderSurface::polish()
{
    m_control->polishItems();
}

QImage SharePreviewRenderSurface::readTexture() const
{
    QOpenGLContext *context = shareSurfaceGlContext(m_window.get());
    if (!context || !m_surface || !context->makeCurrent(m_surface.get()))
        return {};
    QOpenGLExtraFunctions *gl = context->extraFunctions();
    GLuint framebuffer = 0;
    // glReadPixels reads from the bound framebuffer, not from a texture, so the texture is
    // attached to a short-lived one.
    gl->glGenFramebuffers(1, &framebuffer);
    gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    // At four bytes per pixel the rows need no padding, so the image's lines match what
    // glReadPixels writes by default.
    QImage image(m_pixelSize, QImage::Format_RGBA8888_Premultiplied);
    if (gl->glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        gl->glReadPixels(0, 0, m_pixelSize.width(), m_pixelSize.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    else
        image = QImage();
    gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
    gl->glDeleteFramebuffers(1, &framebuffer);
    // OpenGL keeps the bottom row first.
    return image.isNull() ? image : image.mirrored();
}

QImage SharePreviewRenderSurface::render(QSize logicalSize)
{
    if (!m_initialized)
        return {};
    m_window->resize(logicalSize);
    m_window->contentItem()->setSize(logicalSize);
    if (!applyTarget(logicalSize))
        return {};
    // Polishing may still change items, sync carries their state to the scene graph and render
    // draws it, so the order is fixed. The pixels are fetched only after endFrame has submitted
    // the frame.
    m_control->polishItems();
    m_control->beginFrame();
    m_control->sync();
    m_control->render();
    m_control->endFrame();
    // The software image is copied because m_image stays the window's target.
    QImage image = usesSoftware() ? m_image.copy() : readTexture();
    if (image.isNull())
        return image;
    // The result counts in plain pixels: 300 logical units at ratio 3 come back as 900 pixels with
    // ratio 1.
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace quorvalin
