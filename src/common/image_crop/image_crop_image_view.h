#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Draws an image stretched over the item, smoothly filtered and mipmapped so that it stays
// clean when zoomed out. The editor sizes it to the image's logical size and moves it with the
// viewport transform.
class ImageCropImageView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit ImageCropImageView(QQuickItem *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

Q_SIGNALS:
    void imageChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;

private:
    QImage m_image;
    bool m_imageDirty = false;
};

} // namespace quorvalin
