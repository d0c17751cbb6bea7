#pragma once

#include "common/image_crop/image_crop_editor_labels.h"
#include "common/image_crop/image_crop_export_config.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Turns the editor page's finished(bytes) signal, or its destruction, into a C++ signal that a
// coroutine can await.
class ImageCropEditorPageResult : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QObject *page);
    bool isDone() const { return m_done; }
    const std::optional<QByteArray> &bytes() const { return m_bytes; }

public Q_SLOTS:
    void finish(const QVariant &bytes);
    void markGone();

Q_SIGNALS:
    void done();

private:
    bool m_done = false;
    std::optional<QByteArray> m_bytes;
};

// Opens the crop editor (ImageCropEditorPage.qml) on the navigator of `context` (the nearest
// StackView above it, else the root navigator) and completes with the JPEG when the user
// confirms, or with nothing when the user goes back or the page goes away.
class ImageCropEditorPage {
public:
    inline static const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/common/image_crop/ImageCropEditorPage.qml");

    static QCoro::Task<std::optional<QByteArray>> open(QQuickItem *context, ImageCropExportConfig config, QByteArray sourceBytes,
                                                       bool isDark, ImageCropEditorLabels labels);
    // The StackView that `context` lies in, else the root navigator when it is shown; nothing
    // without either.
    static QQuickItem *navigatorOf(QQuickItem *context);
};

} // namespace quorvalin
