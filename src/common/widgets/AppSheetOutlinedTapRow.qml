import QtQuick
import QtQuick.Layouts
import Quorvalin

// The full-width tappable row of sheet lists: an outline kit button exactly 44 high, its content
// row starting at the leading edge.
//   AppSheetOutlinedTapRow { tapAction: () => pick(item); Text { text: item.name } }
AppKitButton {
    id: row

    default property alias rowContent: contentRow.data
    // Called on a tap; none disables the row.
    property var tapAction: null

    isDark: AppSettings.isDark
    kind: AppButtonStyles.Outline
    pressAction: tapAction
    controlHeight: 44
    implicitHeight: 44
    height: 44
    Layout.fillWidth: true
    Layout.minimumHeight: 44
    Layout.maximumHeight: 44
    leftPadding: 16
    rightPadding: 16
    topPadding: 0
    bottomPadding: 0

    contentItem: Item {
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight

        RowLayout {
            id: contentRow
            anchors.fill: parent
            spacing: 8
        }
    }
}
