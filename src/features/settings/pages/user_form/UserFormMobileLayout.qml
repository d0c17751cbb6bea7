import QtQuick
import Quorvalin

// One column: the form's pieces with the permissions, then one's own password set further
// apart, then the session.
Column {
    id: layout

    property bool isDark: false
    property bool mosaro: false
    property UserFormController controller: null
    property var saveAction: null
    readonly property alias appForm: editGroup.appForm

    objectName: "userFormMobileLayout"
    spacing: 16

    UserFormEditGroup {
        id: editGroup
        width: parent.width
        isDark: layout.isDark
        mosaro: layout.mosaro
        controller: layout.controller
        saveAction: layout.saveAction
    }
    UserFormChangePasswordSection {
        width: parent.width
        visible: layout.controller.isEditingSelf
        topPadding: 16
        isDark: layout.isDark
        mosaro: layout.mosaro
    }
    UserFormSessionPiece {
        width: parent.width
        isDark: layout.isDark
        controller: layout.controller
    }
}
