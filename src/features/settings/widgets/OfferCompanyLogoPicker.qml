import QtQuick
import QtQuick.Dialogs
import QtQuick.Templates as T
import QtQuick.Window
import Quorvalin

// One logo of the offer header: its title over a framed box that shows the logo, or "Tap to
// choose a logo", or a spinner while a choice runs. A tap (or Return) opens the file dialog, then
// the crop editor; the cropped JPEG goes to chosenAction(bytes), and the owner calls
// finishChoice() once it has taken it. With a logo, "Remove Logo" sits under the box.
Item {
    id: picker

    property bool isDark: false
    property string titleKey
    // The logo's bytes (an ArrayBuffer), empty or null without a logo.
    property var previewBytes: null
    // (bytes) => void: the cropped JPEG.
    property var chosenAction: null
    // () => void
    property var removeAction: null

    readonly property bool busy: controller.busy
    readonly property string logoSource: controller.previewSource(previewBytes)
    readonly property bool hasLogo: logoSource.length > 0
    // The logo's own 480:216 inside an 8 wide frame.
    readonly property real boxHeight: Math.round((width - 16) * 216 / 480) + 16
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property alias controller: controller
    readonly property alias fileDialog: fileDialog
    readonly property alias box: box

    objectName: "offerCompanyLogoPicker"
    implicitWidth: 320
    implicitHeight: column.implicitHeight

    function pickLogo() {
        if (busy)
            return
        fileDialog.open()
    }

    function finishChoice() {
        controller.finishChoice()
    }

    OfferCompanyLogoPickerController {
        id: controller
        onLogoCropped: bytes => {
            if (typeof picker.chosenAction === "function")
                picker.chosenAction(bytes)
            else
                controller.finishChoice()
        }
    }

    FileDialog {
        id: fileDialog
        objectName: "companyLogoFileDialog"
        // Found once when the dialog is made, before the picker may be in a window: follow it.
        parentWindow: picker.Window.window
        title: LabelTranslation.translate(picker.titleKey)
        fileMode: FileDialog.OpenFile
        nameFilters: controller.imageNameFilters
        onAccepted: controller.cropChosenFile(selectedFile, picker, picker.isDark)
    }

    Column {
        id: column
        width: parent.width
        spacing: 0

        Text {
            objectName: "logoTitle"
            width: parent.width
            text: LabelTranslation.translate(picker.titleKey)
            font: picker.kit.textFieldStyle.labelStyle.font
            color: picker.kit.textFieldStyle.labelStyle.color
            bottomPadding: picker.kit.textFieldStyle.labelPadding.bottom
            elide: Text.ElideRight
        }

        Rectangle {
            id: box
            objectName: "logoBox"
            width: parent.width
            height: picker.boxHeight
            radius: 14
            color: picker.tokens.surfaceSubtle
            border.width: 1
            border.color: hover.hovered && !picker.busy ? picker.tokens.borderStrong : picker.tokens.border
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: LabelTranslation.translate(picker.titleKey)
            Accessible.description: picker.hasLogo ? "" : LabelTranslation.translate("offer_company_profile_logo_empty")
            Accessible.onPressAction: picker.pickLogo()
            Keys.onReturnPressed: picker.pickLogo()
            Keys.onEnterPressed: picker.pickLogo()
            Keys.onSpacePressed: picker.pickLogo()

            Image {
                id: logo
                objectName: "logoImage"
                visible: picker.hasLogo && !picker.busy
                anchors.fill: parent
                anchors.margins: 8
                source: picker.logoSource
                fillMode: Image.PreserveAspectFit
                // Every logo has its own address: nothing to share between images.
                cache: false
                smooth: true
                mipmap: true
            }

            Column {
                objectName: "logoEmpty"
                visible: !picker.hasLogo && !picker.busy
                anchors.centerIn: parent
                width: parent.width - 24
                spacing: 6

                AppFontIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: AppIcons.image
                    size: 26
                    color: picker.tokens.textMuted
                }
                Text {
                    objectName: "logoEmptyText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: LabelTranslation.translate("offer_company_profile_logo_empty")
                    wrapMode: Text.Wrap
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    color: picker.tokens.textSecondary
                }
            }

            AppCircularProgress {
                objectName: "logoBusy"
                visible: picker.busy
                anchors.centerIn: parent
                size: 22
                strokeWidth: 2.5
                color: picker.tokens.accent
            }

            HoverHandler {
                id: hover
                cursorShape: picker.busy ? Qt.ArrowCursor : Qt.PointingHandCursor
            }
            TapHandler {
                objectName: "logoTap"
                enabled: !picker.busy
                onTapped: picker.pickLogo()
            }
            AppFocusOutline {
                isDark: picker.isDark
                focusItem: box
                targetRadius: box.radius
            }
        }

        Item {
            width: parent.width
            height: removeButton.visible ? removeButton.height + 4 : 0

            T.Button {
                id: removeButton
                objectName: "logoRemoveButton"
                visible: picker.hasLogo
                enabled: !picker.busy
                anchors.right: parent.right
                y: 4
                padding: 8
                hoverEnabled: true
                implicitWidth: Math.ceil(removeRow.implicitWidth) + leftPadding + rightPadding
                implicitHeight: 34
                text: LabelTranslation.translate("offer_company_profile_logo_remove")
                Accessible.name: text
                onClicked: {
                    if (typeof picker.removeAction === "function")
                        picker.removeAction()
                }

                background: Rectangle {
                    radius: 10
                    color: removeButton.hovered || removeButton.down ? picker.tokens.dangerSoft : "transparent"

                    AppFocusOutline {
                        focusItem: removeButton
                        isDark: picker.isDark
                        targetRadius: parent.radius
                    }
                }
                contentItem: Row {
                    id: removeRow
                    spacing: 6
                    opacity: removeButton.enabled ? 1 : 0.45

                    AppFontIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: AppIcons.trash
                        size: 16
                        color: picker.tokens.danger
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: removeButton.text
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 13
                        font.weight: Font.Medium
                        color: picker.tokens.danger
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
