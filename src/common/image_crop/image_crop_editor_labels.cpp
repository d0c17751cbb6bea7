#include "common/image_crop/image_crop_editor_labels.h"

namespace quorvalin {

ImageCropEditorLabels ImageCropEditorLabels::userProfilePhoto()
{
    return ImageCropEditorLabels(QStringLiteral("profile_photo_editor_title"), QStringLiteral("profile_photo_editor_hint"),
                                 QStringLiteral("profile_photo_editor_confirm"), QStringLiteral("profile_photo_crop_error"),
                                 QStringLiteral("profile_photo_upload_error"));
}

ImageCropEditorLabels ImageCropEditorLabels::companyLogo()
{
    return ImageCropEditorLabels(QStringLiteral("offer_company_profile_logo_editor_title"),
                                 QStringLiteral("offer_company_profile_logo_editor_hint"),
                                 QStringLiteral("offer_company_profile_logo_editor_confirm"),
                                 QStringLiteral("offer_company_profile_logo_crop_error"),
                                 QStringLiteral("offer_company_profile_logo_upload_error"));
}

} // namespace quorvalin
