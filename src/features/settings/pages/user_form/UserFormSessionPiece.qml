import QtQuick
import Quorvalin

// The session card where it belongs: an existing member, seen by a manager or the root user.
Loader {
    id: piece

    property bool isDark: false
    property UserFormController controller: null

    active: !controller.isNewUser && controller.canViewSession
    visible: active

    sourceComponent: UserFormSessionCard {
        isDark: piece.isDark
        form: piece.controller
    }
}
