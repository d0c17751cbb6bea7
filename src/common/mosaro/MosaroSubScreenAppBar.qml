import QtQuick
import QtQuick.Layouts
import Quorvalin

// The title bar of a pushed Mosaro screen: the back arrow, the title (22, one line) with an
// optional subtitle under it, then an optional accent trailing text and a trailing element.
// Back runs backAction, or pops the nearest StackView when it holds more than one page.
Item {
    id: bar

    property string title
    property bool isDark: false
    property bool showBackButton: true
    property string trailingText: ""
    property string subtitle: ""
    property Component trailingElement: null
    property var backAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property string shownSubtitle: subtitle.trim()

    function nearestStackView() {
        for (let up = bar.parent; up; up = up.parent) {
            if (up.pop !== undefined && up.depth !== undefined && up.initialItem !== undefined)
                return up
        }
        return null
    }

    function goBack() {
        if (typeof backAction === "function") {
            backAction()
            return
        }
        const stack = nearestStackView()
        if (stack && stack.depth > 1)
            stack.pop()
    }

    implicitWidth: row.implicitWidth + 12 + 12
    implicitHeight: Math.ceil(row.implicitHeight) + 8 + 14

    RowLayout {
        id: row
        x: 12
        y: 8
        width: bar.width - 12 - 12
        spacing: 0

        MosaroBarBackButton {
            objectName: "subScreenBack"
            visible: bar.showBackButton
            isDark: bar.isDark
            color: bar.colors.textPrimary
            tapAction: bar.goBack
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 0

            Text {
                objectName: "subScreenTitle"
                Layout.fillWidth: true
                text: bar.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: bar.colors.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 22
                font.weight: Font.DemiBold
                font.letterSpacing: -0.5
                font.capitalization: Font.MixedCase
            }
            Text {
                objectName: "subScreenSubtitle"
                visible: bar.shownSubtitle.length > 0
                Layout.fillWidth: true
                text: bar.subtitle
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                color: bar.colors.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
                font.weight: Font.Normal
                font.capitalization: Font.MixedCase
            }
        }
        Text {
            objectName: "subScreenTrailingText"
            visible: bar.trailingText.length > 0
            Layout.leftMargin: 8
            Layout.alignment: Qt.AlignVCenter
            text: bar.trailingText
            textFormat: Text.PlainText
            color: bar.colors.accent
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
            font.capitalization: Font.MixedCase
        }
        Loader {
            objectName: "subScreenTrailingElement"
            active: bar.trailingElement !== null
            visible: active
            sourceComponent: bar.trailingElement
            Layout.leftMargin: 8
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
