import QtQuick
import QtQuick.Layouts
import Quorvalin

// A label and its value on one row. Without a dial icon the label takes the free width and both
// wrap, the value (at most half the row) at the trailing edge. With a dial icon neither wraps:
// the label keeps its width, the value and the icon after it share the rest at the trailing
// edge, the value cut with an ellipsis.
Item {
    id: root

    property bool isDark: false
    property string label
    property string value
    property real leftPadding: 12
    property real topPadding: 11
    property real rightPadding: 12
    property real bottomPadding: 11
    property real minimumHeight: 0
    property real labelSize: 13
    property real valueSize: 15
    property color valueColor: colors.textPrimary
    // Drawn after the value, e.g. ContactPhoneDialIcon.
    property Component dialIcon: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasDialIcon: dialIcon !== null
    readonly property real innerWidth: Math.max(0, width - leftPadding - rightPadding)

    implicitWidth: Math.ceil(labelText.implicitWidth) + 12 + Math.ceil(valueText.implicitWidth)
                   + (hasDialIcon ? iconLoader.implicitWidth : 0) + leftPadding + rightPadding
    implicitHeight: Math.max(minimumHeight, Math.ceil(row.implicitHeight) + topPadding + bottomPadding)

    RowLayout {
        id: row
        x: root.leftPadding
        width: root.innerWidth
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: (root.topPadding - root.bottomPadding) / 2
        spacing: 0

        Text {
            id: labelText
            objectName: "keyValueLabel"
            Layout.fillWidth: !root.hasDialIcon
            Layout.preferredWidth: root.hasDialIcon ? Math.ceil(implicitWidth) : -1
            // Beside a dial icon the label keeps its width, up to half the row.
            Layout.minimumWidth: root.hasDialIcon ? Math.min(Math.ceil(implicitWidth), root.innerWidth / 2) : 0
            Layout.alignment: Qt.AlignVCenter
            text: root.label
            textFormat: Text.PlainText
            wrapMode: root.hasDialIcon ? Text.NoWrap : Text.Wrap
            maximumLineCount: root.hasDialIcon ? 1 : 1000
            elide: root.hasDialIcon ? Text.ElideRight : Text.ElideNone
            color: root.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: root.labelSize
            font.weight: Font.Normal
            font.capitalization: Font.MixedCase
        }
        Item {
            Layout.preferredWidth: 12
            Layout.minimumWidth: 12
            Layout.fillWidth: root.hasDialIcon
        }
        Text {
            id: valueText
            objectName: "keyValueValue"
            Layout.fillWidth: root.hasDialIcon
            Layout.minimumWidth: 0
            // Without an icon the value gets at most half the row and wraps within it.
            Layout.preferredWidth: root.hasDialIcon ? Math.ceil(implicitWidth)
                : Math.min(Math.ceil(implicitWidth), (root.innerWidth - 12) / 2)
            Layout.maximumWidth: Math.ceil(implicitWidth)
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            text: root.value
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            wrapMode: root.hasDialIcon ? Text.NoWrap : Text.Wrap
            maximumLineCount: root.hasDialIcon ? 1 : 1000
            elide: root.hasDialIcon ? Text.ElideRight : Text.ElideNone
            color: root.valueColor
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: root.valueSize
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
        }
        Loader {
            id: iconLoader
            objectName: "keyValueDialIcon"
            active: root.hasDialIcon
            visible: active
            sourceComponent: root.dialIcon
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
