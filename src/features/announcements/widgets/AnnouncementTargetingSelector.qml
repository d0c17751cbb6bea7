import QtQuick
import Quorvalin

// All users, chosen users or users with chosen permissions.
MosaroChoiceToggle {
    property AnnouncementComposeInputs inputs: null

    objectName: "announcementTargetingSelector"
    // The segments stand on a card.
    unselectedBackground: colors.surfaceSubtle
    options: [
        { value: "all", label: LabelTranslation.translate("announcement_target_all") },
        { value: "users", label: LabelTranslation.translate("announcement_target_users") },
        { value: "permissions", label: LabelTranslation.translate("announcement_target_permissions") }
    ]
    selectedValue: inputs ? inputs.mode : "all"
    changeAction: value => { if (inputs) inputs.setMode(value) }
}
