#include "common/image_crop/image_crop_image_view.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace quorvalin {

ImageCropImageView::ImageCropImageView(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void ImageCropImageView::setImage(const QImage &image)
{
    if (m_image == image)
        return;
    m_image = image;
    m_imageDirty = true;
    update();
    Q_EMIT imageChanged();
}

QSGNode *ImageCropImageView::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGImageNode *>(oldNode);
    // A new picture gets a new node: the node owns its texture and frees it with itself.
    if (node && (m_imageDirty || m_image.isNull() || width() <= 0 || height() <= 0)) {
        delete node;
        node = nullptr;
    }
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return nullptr;
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setTexture(window()->createTextureFromImage(m_image, QQuickWindow::TextureHasMipmaps));
        node->setFiltering(QSGTexture::Linear);
        node->setMipmapFiltering(QSGTexture::Linear);
        m_imageDirty = false;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace quorvalin
