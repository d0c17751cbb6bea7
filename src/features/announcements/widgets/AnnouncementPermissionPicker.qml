import QtQuick
import Quorvalin

// One chip per permission; users with any chosen one receive the announcement.
AnnouncementToggleChipGroup {
    property AnnouncementComposeInputs inputs: null

    objectName: "announcementPermissionPicker"
    hint: LabelTranslation.translate("announcement_select_permissions_hint")
    chips: inputs ? inputs.permissionChips : []
}
