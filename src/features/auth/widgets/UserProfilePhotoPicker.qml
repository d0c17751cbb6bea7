import QtQuick
import QtQuick.Dialogs
import QtQuick.Window
import Quorvalin

// The avatar of the user form with the photo actions: when editable, a camera badge, and a tap
// (or Return) opens the action sheet. Choose: a file dialog, then the crop editor, then
// photoChangedAction(bytes). Remove: removeAction() at once. The host keeps the pending bytes.
Item {
    id: picker

    property bool isDark: false
    property real diameter: 96
    property string displayName
    property string photoUrl
    property string photoBase64
    property var pendingBytes: null
    property bool editable: false
    // (bytes) => void: the cropped JPEG, an ArrayBuffer.
    property var photoChangedAction: null
    // () => void
    property var removeAction: null

    readonly property bool busy: controller.busy
    readonly property bool hasPhoto: _isPresent(pendingBytes) || photoBase64.length > 0 || photoUrl.length > 0
    readonly property alias avatar: avatar
    readonly property alias fileDialog: fileDialog
    readonly property alias controller: controller

    objectName: "userProfilePhotoPicker"
    implicitWidth: diameter
    implicitHeight: diameter
    activeFocusOnTab: editable
    Accessible.role: editable ? Accessible.Button : Accessible.Graphic
    Accessible.name: displayName

    function _isPresent(bytes) {
        return bytes !== null && bytes !== undefined && bytes.byteLength > 0
    }

    // Gives the sheet's presentation, or null when nothing opens.
    function _openActions() {
        if (!editable || busy)
            return null
        return ProfilePhotoActionSheet.show(picker, hasPhoto, function (answer) {
            if (answer === "remove")
                picker._handleRemove()
            else if (answer === "choose")
                picker._handleChoose()
        })
    }

    function _handleChoose() {
        fileDialog.open()
    }

    function _handleChosenFile(file) {
        controller.cropChosenFile(file, picker, picker.isDark)
    }

    function _handleRemove() {
        if (typeof removeAction === "function")
            removeAction()
    }

    Keys.onReturnPressed: _openActions()
    Keys.onEnterPressed: _openActions()

    UserProfilePhotoPickerController {
        id: controller
        onPhotoCropped: (bytes) => {
            if (typeof picker.photoChangedAction === "function")
                picker.photoChangedAction(bytes)
        }
    }

    FileDialog {
        id: fileDialog
        objectName: "profilePhotoFileDialog"
        // Found once when the dialog is made, before the picker may be in a window: follow it.
        parentWindow: picker.Window.window
        title: LabelTranslation.translate("profile_photo_choose")
        fileMode: FileDialog.OpenFile
        nameFilters: controller.imageNameFilters
        onAccepted: picker._handleChosenFile(selectedFile)
    }

    UserProfileAvatar {
        id: avatar
        isDark: picker.isDark
        diameter: picker.diameter
        displayName: picker.displayName
        photoUrl: picker.photoUrl
        photoBase64: picker.photoBase64
        pendingBytes: picker.pendingBytes
    }

    Rectangle {
        objectName: "profilePhotoBusyCover"
        visible: picker.busy
        width: picker.diameter
        height: picker.diameter
        radius: picker.diameter / 2
        color: Qt.rgba(0, 0, 0, 0.45)

        AppCircularProgress {
            anchors.centerIn: parent
            size: picker.diameter * 0.35
            strokeWidth: Math.max(2, picker.diameter * 0.03)
            color: "white"
        }
    }

    Rectangle {
        objectName: "profilePhotoBadge"
        visible: picker.editable
        x: picker.diameter - width + 2
        y: picker.diameter - height + 2
        width: 22
        height: 22
        radius: 11
        color: AppSurfaceColors.scaffold(picker.isDark)

        Rectangle {
            anchors.fill: parent
            radius: 11
            color: picker.isDark ? Qt.rgba(1, 1, 1, 0.24) : Qt.rgba(0, 0, 0, 0.12)
            border.width: 1.5
            border.color: AppSurfaceColors.scaffold(picker.isDark)
        }
        AppFontIcon {
            anchors.centerIn: parent
            glyph: AppIcons.camera
            size: 12
            color: picker.isDark ? Qt.rgba(1, 1, 1, 0.54) : Qt.rgba(0, 0, 0, 0.45)
        }
    }

    TapHandler {
        enabled: picker.editable
        onTapped: picker._openActions()
    }

    AppFocusOutline {
        isDark: picker.isDark
        targetRadius: picker.diameter / 2
    }
}
