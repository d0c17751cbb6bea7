import QtQuick
import Quorvalin

// The settings tile that deletes the signed-in member's account (or, for the root
// administrator, the organisation): destructive, with a spinner while the deletion runs.
// `member` is the member's record as stored ("id", "email", "isRoot", ...).
MosaroShortcutTile {
    id: root

    property var member: null
    readonly property bool working: action.busy

    objectName: "settingsDeleteAccountButton"
    icon: AppIcons.deleteForever
    title: LabelTranslation.translate("account_deletion_action")
    destructive: true
    busy: action.busy
    tapAction: () => action.activate(root, root.member)

    SettingsDeleteAccountAction {
        id: action
    }
}
