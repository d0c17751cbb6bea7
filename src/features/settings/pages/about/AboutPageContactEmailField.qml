import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// "Questions, feedback, or support" over the read-only contact address with a copy button.
ColumnLayout {
    id: field

    property bool isDark: false
    property AboutPageController controller: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "aboutContactEmailField"
    spacing: 4

    Text {
        Layout.fillWidth: true
        text: LabelTranslation.translate("about_contact_label")
        wrapMode: Text.Wrap
        color: field.tokens.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 14
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 12
        color: field.tokens.surfaceMuted
        border.width: 1
        border.color: field.tokens.border

        TextInput {
            objectName: "aboutContactEmail"
            anchors.left: parent.left
            anchors.right: copyButton.left
            anchors.leftMargin: 14
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            readOnly: true
            selectByMouse: true
            clip: true
            text: field.controller ? field.controller.supportContactEmail : ""
            color: field.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
        }
        Rectangle {
            id: copyButton
            objectName: "aboutCopyEmail"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 36
            height: 36
            radius: 10
            color: copyHover.hovered ? field.tokens.accentSoft : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: LabelTranslation.translate("error_dialog_copy")
            Accessible.onPressAction: field.controller.copyContactEmail(field)

            AppFontIcon {
                anchors.centerIn: parent
                glyph: AppIcons.copy
                size: 18
                color: field.tokens.accent
            }
            HoverHandler { id: copyHover }
            TapHandler {
                onTapped: field.controller.copyContactEmail(field)
            }
            ToolTip {
                parent: copyButton
                visible: copyHover.hovered
                delay: 500
                text: LabelTranslation.translate("error_dialog_copy")
            }
        }
    }
}
