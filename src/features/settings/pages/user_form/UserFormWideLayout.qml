import QtQuick
import Quorvalin

// Two columns: the form's pieces on the left (4 parts), the permissions and the session on the
// right (6 parts); one's own password below both.
Column {
    id: layout

    property bool isDark: false
    property bool mosaro: false
    property UserFormController controller: null
    property var saveAction: null
    readonly property alias appForm: editGroup.appForm
    readonly property real gap: 20

    objectName: "userFormWideLayout"
    spacing: 24

    Row {
        width: parent.width
        spacing: layout.gap

        UserFormEditGroup {
            id: editGroup
            width: (layout.width - layout.gap) * 0.4
            isDark: layout.isDark
            mosaro: layout.mosaro
            controller: layout.controller
            includePermissions: false
            saveAction: layout.saveAction
        }
        Column {
            width: (layout.width - layout.gap) * 0.6
            spacing: 16

            UserFormPermissionsPiece {
                width: parent.width
                isDark: layout.isDark
                mosaro: layout.mosaro
                controller: layout.controller
            }
            UserFormSessionPiece {
                width: parent.width
                isDark: layout.isDark
                controller: layout.controller
            }
        }
    }
    UserFormChangePasswordSection {
        width: parent.width
        visible: layout.controller.isEditingSelf
        isDark: layout.isDark
        mosaro: layout.mosaro
    }
}
