#pragma once

#include "common/image_crop/image_crop_editor_labels.h"
#include "common/image_crop/image_crop_export_config.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The editor's two uses for QML: the round user photo and the wide company logo.
class ImageCropEditorPresets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static quorvalin::ImageCropExportConfig userProfilePhotoConfig() { return ImageCropExportConfig::userProfilePhoto(); }
    Q_INVOKABLE static quorvalin::ImageCropExportConfig companyLogoConfig() { return ImageCropExportConfig::companyLogo(); }
    Q_INVOKABLE static quorvalin::ImageCropEditorLabels userProfilePhotoLabels() { return ImageCropEditorLabels::userProfilePhoto(); }
    Q_INVOKABLE static quorvalin::ImageCropEditorLabels companyLogoLabels() { return ImageCropEditorLabels::companyLogo(); }
};

} // namespace quorvalin
