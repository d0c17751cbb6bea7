import QtQuick
import QtQuick.Layouts
import Quorvalin

// The large title bar of a tab's root page: the title (28, one line) and an optional trailing
// action 12 px after it. The title starts 36 px in where the window's title corner must stay
// clear, else 16.
Item {
    id: bar

    property string title
    property bool isDark: false
    property Component trailingAction: null
    // The window map AppShellLayout reads; by default this window's size.
    property var metrics: ({ width: Window.width, height: Window.height })

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property real leadingInset: MosaroAppBarLayout.tabRootLeadingInset(
        AppShellLayout.clearsDuoTitleCornerOf(metrics))

    implicitWidth: row.implicitWidth + leadingInset + 12
    implicitHeight: Math.ceil(row.implicitHeight) + 14 + 14

    RowLayout {
        id: row
        x: bar.LayoutMirroring.enabled ? 12 : bar.leadingInset
        y: 14
        width: bar.width - bar.leadingInset - 12
        spacing: 12

        Text {
            objectName: "tabRootTitle"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            text: bar.title
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: bar.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 28
            font.weight: Font.DemiBold
            font.letterSpacing: -0.5
            font.capitalization: Font.MixedCase
        }
        Loader {
            objectName: "tabRootTrailingAction"
            active: bar.trailingAction !== null
            visible: active
            sourceComponent: bar.trailingAction
            Layout.alignment: Qt.AlignVCenter
        }
    }
}
