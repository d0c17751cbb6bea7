import QtQuick
import QtQuick.Layouts
import Quorvalin

// The main button of a sign-in form, over the full width and at least 44 high. Busy: disabled,
// a white spinner of 16 and "Please wait..."; otherwise the translated label and the action.
AppPrimaryButtonExpanded {
    id: button

    property bool busy: false
    property string labelKey
    property var buttonAction: null

    text: busy ? LabelTranslation.translate("please_wait") : LabelTranslation.translate(labelKey)
    pressAction: busy ? null : buttonAction
    implicitHeight: Math.max(44, contentItem.implicitHeight + topPadding + bottomPadding)

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8

            AppCircularProgress {
                objectName: "buttonSpinner"
                visible: button.busy
                Layout.alignment: Qt.AlignVCenter
                size: 16
                strokeWidth: 2
                color: "white"
            }
            Text {
                objectName: "buttonPlainLabel"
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
                color: button.busy ? "white" : button.buttonStyle.foreground
            }
        }
    }
}
