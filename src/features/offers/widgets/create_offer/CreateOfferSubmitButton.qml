import QtQuick
import QtQuick.Layouts
import Quorvalin

// Save & Share: the full-width primary button, 44 high. While the offer is being made it shows a
// white spinner and "Please wait..." without its icon; it has no action then, nor while the
// preview is made.
AppKitButton {
    id: button

    property bool generating: false
    property bool previewing: false
    // function()
    property var submitAction: null

    kind: AppButtonStyles.Primary
    controlHeight: 44
    iconGlyph: generating ? "" : AppIcons.save
    text: LabelTranslation.translate(generating ? "please_wait" : "create_offer_save_and_share")
    pressAction: button.generating || button.previewing || typeof button.submitAction !== "function"
                 ? null : () => button.submitAction()
    // Keeps the primary colour while it waits: busy is not disabled.
    enabled: hasAction || generating

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8

            AppCircularProgress {
                objectName: "submitSpinner"
                visible: button.generating
                Layout.alignment: Qt.AlignVCenter
                size: 16
                strokeWidth: 2
                color: "white"
            }
            AppFontIcon {
                objectName: "submitIcon"
                visible: button.iconGlyph.length > 0
                Layout.alignment: Qt.AlignVCenter
                glyph: button.iconGlyph
                size: 18
                color: button.buttonStyle.foreground
            }
            Text {
                objectName: "submitLabel"
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                Layout.alignment: Qt.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                font: AppUiTypographyConstants.buttonLabel.font
                text: button.text
                color: button.buttonStyle.foreground
            }
        }
    }
}
