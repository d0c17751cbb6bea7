#include "common/image_crop/image_crop_export_config.h"

namespace quorvalin {

ImageCropExportConfig ImageCropExportConfig::userProfilePhoto()
{
    return ImageCropExportConfig(ImageCropFrameShape::Circle, 1.0, 512, 512, 85);
}

ImageCropExportConfig ImageCropExportConfig::companyLogo()
{
    return ImageCropExportConfig(ImageCropFrameShape::Rectangle, 480.0 / 216.0, 480, 216, 85);
}

} // namespace quorvalin
