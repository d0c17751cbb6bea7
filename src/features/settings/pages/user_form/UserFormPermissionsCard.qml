import QtQuick
import Quorvalin

// The plain presentation of the permissions the signed-in user may set: one switch per shown
// permission, thin dividers between them.
UserFormSectionCard {
    id: card

    property UserFormController form: null

    objectName: "userFormPermissionsCard"
    titleKey: "user_permissions_title"
    visible: form.canEditPermissions

    Repeater {
        model: card.form.visiblePermissionFlags

        Column {
            id: entry
            required property var modelData
            required property int index
            width: parent.width
            spacing: 12

            Rectangle {
                width: parent.width
                height: 1
                visible: entry.index > 0
                color: MosaroColorTokens.resolve(card.isDark).divider
            }
            UserFormPermissionSwitch {
                width: parent.width
                isDark: card.isDark
                form: card.form
                flag: entry.modelData
            }
        }
    }
}
