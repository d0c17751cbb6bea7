import QtQuick
import Quorvalin

// The sign-out tile: destructive, a spinner and no tap while a sign-in action runs.
MosaroShortcutTile {
    id: tile

    property var signOutAction: null

    objectName: "settingsSignOutButton"
    icon: AppIcons.signOut
    title: LabelTranslation.translate("account_logout")
    destructive: true
    busy: AuthController.isLoading
    tapAction: () => { if (typeof tile.signOutAction === "function") tile.signOutAction() }
}
