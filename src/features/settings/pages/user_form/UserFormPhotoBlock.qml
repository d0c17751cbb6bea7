import QtQuick
import Quorvalin

// The member's photo with its actions, centred; shown while it may be edited or there is a photo
// to show. Only an editable picker changes the form.
Item {
    id: block

    property bool isDark: false
    property UserFormController form: null
    property real diameter: 96
    readonly property bool editable: form !== null && form.canEditProfilePhoto
    readonly property bool shown: form !== null && (editable || form.photoUrl.length > 0 || form.storedPhoto.length > 0
                                                     || form.hasPendingPhoto)

    objectName: "userFormPhotoBlock"
    visible: shown
    implicitHeight: shown ? picker.height : 0

    UserProfilePhotoPicker {
        id: picker
        anchors.horizontalCenter: parent.horizontalCenter
        isDark: block.isDark
        diameter: block.diameter
        displayName: block.form ? block.form.name : ""
        photoUrl: block.form ? block.form.photoUrl : ""
        photoBase64: block.form ? block.form.storedPhoto : ""
        pendingBytes: block.form && block.form.hasPendingPhoto ? block.form.pendingPhoto : null
        editable: block.editable
        photoChangedAction: block.editable ? bytes => block.form.setPendingProfilePhoto(bytes) : null
        removeAction: block.editable ? () => block.form.requestProfilePhotoRemoval() : null
    }
}
