import QtQuick
import Quorvalin

// The pieces that belong to the form Save validates: the information, the account-access switch
// for an existing member, the permissions when the layout keeps them here, and Save. The group
// shakes when a save finds the form invalid.
AppShake {
    id: group

    property bool isDark: false
    property bool mosaro: false
    property UserFormController controller: null
    property bool includePermissions: true
    property var saveAction: null
    readonly property alias appForm: appForm

    objectName: "userFormEditGroup"
    height: appForm.height

    AppForm {
        id: appForm
        width: group.width
        height: column.implicitHeight
        implicitHeight: column.implicitHeight

        Column {
            id: column
            width: parent.width
            spacing: group.mosaro ? 0 : 16

            Loader {
                width: parent.width
                sourceComponent: group.mosaro ? mosaroInfo : plainInfo
            }
            Loader {
                width: parent.width
                active: !group.controller.isNewUser && group.controller.canChangeActivation
                visible: active
                sourceComponent: group.mosaro ? mosaroActivation : plainActivation
            }
            UserFormPermissionsPiece {
                width: parent.width
                isDark: group.isDark
                mosaro: group.mosaro
                controller: group.controller
                active: group.includePermissions && group.controller.canEditPermissions
            }
            Item {
                width: 1
                height: group.mosaro ? 20 : 4
            }
            UserFormActionFooter {
                width: parent.width
                isDark: group.isDark
                form: group.controller
                saveAction: group.saveAction
            }
        }
    }

    Component {
        id: plainInfo
        UserFormInfoCard { isDark: group.isDark; form: group.controller }
    }
    Component {
        id: mosaroInfo
        UserFormMosaroInfoCard { isDark: group.isDark; form: group.controller }
    }
    Component {
        id: plainActivation
        UserFormActivationCard { isDark: group.isDark; form: group.controller }
    }
    Component {
        id: mosaroActivation
        UserFormMosaroActivationSection { isDark: group.isDark; form: group.controller }
    }
}
