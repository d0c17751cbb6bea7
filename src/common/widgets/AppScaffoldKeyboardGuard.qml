import QtQuick
import Quorvalin

// Keeps a page clear of the on-screen keyboard: the child is padded at the bottom by the
// keyboard's height and tells the layers below (AppKeyboardContentLift.lift) how far it has
// been lifted. Inside another guard the keyboard is already made room for: no padding, and the
// outer lift is passed on unchanged.
Item {
    id: guard

    // The keyboard's height over the window; 0 on the desktop without an on-screen keyboard.
    property real keyboardInset: AppKeyboardContentLift.insetConsumed || !Qt.inputMethod.visible
                                 ? 0 : Qt.inputMethod.keyboardRectangle.height
    readonly property real outerLift: AppKeyboardContentLift.lift
    default property alias content: lift.data

    AppKeyboardContentLift {
        id: lift
        objectName: "keyboardLift"
        anchors.fill: parent
        anchors.bottomMargin: guard.keyboardInset
        lift: guard.outerLift + guard.keyboardInset
        consumesInset: true
    }
}
