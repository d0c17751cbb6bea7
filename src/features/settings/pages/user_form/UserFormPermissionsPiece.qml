import QtQuick
import Quorvalin

// The permissions in either presentation, for layouts that place them apart from the form's
// other pieces. Nothing while they cannot be edited.
Loader {
    id: piece

    property bool isDark: false
    property bool mosaro: false
    property UserFormController controller: null

    active: controller.canEditPermissions
    visible: active
    sourceComponent: mosaro ? mosaroPermissions : plainPermissions

    Component {
        id: plainPermissions
        UserFormPermissionsCard { isDark: piece.isDark; form: piece.controller }
    }
    Component {
        id: mosaroPermissions
        UserFormMosaroPermissionsCard { isDark: piece.isDark; form: piece.controller }
    }
}
