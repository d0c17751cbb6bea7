import QtQuick
import Quorvalin

// Two equal columns for a phone on its side: the permissions and the session on the left, the
// form's pieces and one's own password on the right.
Row {
    id: layout

    property bool isDark: false
    property bool mosaro: false
    property UserFormController controller: null
    property var saveAction: null
    readonly property alias appForm: editGroup.appForm
    readonly property real columnWidth: (width - spacing) / 2

    objectName: "userFormPhoneLandscapeLayout"
    spacing: 16

    Column {
        width: layout.columnWidth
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
    Column {
        width: layout.columnWidth
        spacing: 16

        UserFormEditGroup {
            id: editGroup
            width: parent.width
            isDark: layout.isDark
            mosaro: layout.mosaro
            controller: layout.controller
            includePermissions: false
            saveAction: layout.saveAction
        }
        UserFormChangePasswordSection {
            width: parent.width
            visible: layout.controller.isEditingSelf
            isDark: layout.isDark
            mosaro: layout.mosaro
        }
    }
}
