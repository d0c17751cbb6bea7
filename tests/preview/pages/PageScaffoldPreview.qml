import QtQuick
import Quorvalin

// Review page for the page scaffold: a nested title bar of glass over 200 placeholder rows,
// scrolled so that rows pass under the bar (blurred, tinted, with the grain).
//   scripts/screenshot --page tests/preview/pages/PageScaffoldPreview.qml --size 1280x800
//   scripts/screenshot --page tests/preview/pages/PageScaffoldPreviewDark.qml --size 500x850
AppPageScaffold {
    id: page

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    topBar: AppNestedPageHeader {
        isDark: page.isDark
        showsBack: true
        title: LabelTranslation.toUpperLocale("siparişler — izmir şubesi", "tr")
    }

    ListView {
        id: list
        anchors.fill: parent
        topMargin: page.contentTopPadding
        bottomMargin: page.contentBottomPadding
        model: 200
        delegate: Item {
            width: ListView.view.width
            height: 56
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 4
                anchors.bottomMargin: 4
                radius: 10
                color: page.tokens.card
                Rectangle {
                    id: swatch
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    radius: 16
                    color: Qt.hsla((index * 0.083) % 1, 0.7, page.isDark ? 0.45 : 0.55, 1)
                }
                Text {
                    anchors.left: swatch.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: LabelTranslation.toUpperLocale("sipariş " + (index + 1) + " · istanbul ılıca", "tr")
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    font.capitalization: Font.MixedCase
                    color: page.kit.colors.foreground
                }
                Text {
                    anchors.right: parent.right
                    anchors.rightMargin: 14
                    anchors.verticalCenter: parent.verticalCenter
                    text: (1250 + index * 37.5).toFixed(2) + " ₺"
                    font.pixelSize: 14
                    color: page.kit.colors.mutedForeground
                }
            }
        }
    }

    // Rows lie under the bar: a row boundary sits halfway under it.
    Timer {
        interval: 200
        running: true
        onTriggered: list.contentY = 5 * 56 + 20 - page.contentTopPadding
    }
}
