#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The translation keys of the crop editor's texts: title, hint, confirm button, and the two
// failure messages (nothing could be cropped; anything else went wrong).
class ImageCropEditorLabels {
    Q_GADGET
    QML_VALUE_TYPE(imageCropEditorLabels)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(QString confirm READ confirm CONSTANT)
    Q_PROPERTY(QString cropError READ cropError CONSTANT)
    Q_PROPERTY(QString uploadError READ uploadError CONSTANT)

public:
    ImageCropEditorLabels() = default;
    ImageCropEditorLabels(QString title, QString hint, QString confirm, QString cropError, QString uploadError)
        : m_title(std::move(title)), m_hint(std::move(hint)), m_confirm(std::move(confirm)), m_cropError(std::move(cropError)),
          m_uploadError(std::move(uploadError))
    {
    }

    static ImageCropEditorLabels userProfilePhoto();
    static ImageCropEditorLabels companyLogo();

    const QString &title() const { return m_title; }
    const QString &hint() const { return m_hint; }
    const QString &confirm() const { return m_confirm; }
    const QString &cropError() const { return m_cropError; }
    const QString &uploadError() const { return m_uploadError; }

    friend bool operator==(const ImageCropEditorLabels &, const ImageCropEditorLabels &) = default;

private:
    QString m_title;
    QString m_hint;
    QString m_confirm;
    QString m_cropError;
    QString m_uploadError;
};

} // namespace quorvalin
