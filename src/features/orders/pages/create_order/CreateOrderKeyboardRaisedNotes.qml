import QtQuick
import Quorvalin

// The notes label and area. When the on-screen keyboard rises while the focus is in the notes,
// the notes scroll into view (250 ms, easing out, a fifth down the viewport); focus elsewhere
// scrolls nothing.
Column {
    id: root

    property bool isDark: false
    property CreateOrderPageState pageState
    property Flickable flickable
    property real lastKeyboardInset: 0
    readonly property real keyboardInset: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0

    function notesAreFocused() {
        return notesArea.inputItem.activeFocus
    }
    // The contentY that puts the notes at alignment 0.2 of the viewport.
    function revealTarget() {
        const f = root.flickable
        if (!f)
            return 0
        const top = root.mapToItem(f.contentItem, 0, 0).y
        const wanted = top - f.height * 0.2
        return Math.max(0, Math.min(wanted, Math.max(0, f.contentHeight - f.height)))
    }
    function checkKeyboard() {
        const inset = root.keyboardInset
        const rising = inset > root.lastKeyboardInset
        root.lastKeyboardInset = inset
        if (rising && root.notesAreFocused())
            root.reveal()
    }
    function reveal() {
        if (!root.flickable)
            return
        revealAnimation.target = root.flickable
        revealAnimation.to = root.revealTarget()
        revealAnimation.restart()
    }

    onKeyboardInsetChanged: Qt.callLater(root.checkKeyboard)

    NumberAnimation {
        id: revealAnimation
        objectName: "notesRevealAnimation"
        property: "contentY"
        duration: 250
        easing.type: Easing.OutCubic
    }

    MosaroSectionLabel {
        width: root.width
        isDark: root.isDark
        text: LabelTranslation.translate("order_create_special_notes")
    }
    AppTextArea {
        id: notesArea
        objectName: "orderCreateNotesField"
        width: root.width
        isDark: root.isDark
        enabled: root.pageState ? !root.pageState.isSubmitting : false
        hint: LabelTranslation.translate("order_create_special_notes_hint")
        textCapitalization: AppInputKeyboard.Sentences
        maxLength: 9999
        minLines: 3
        text: root.pageState ? root.pageState.specialNotes : ""
        onTextChanged: { if (root.pageState) root.pageState.specialNotes = text }
    }
}
