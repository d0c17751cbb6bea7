import QtQuick
import QtQuick.Layouts
import Quorvalin

// A section's title row: the title (section-label style, one line, cut) taking the free width,
// an optional trailing text in the same style, and an optional trailing element 8 px after it
// (which may shrink). With a trailing element the row's items sit on its bottom line.
Item {
    id: root

    property bool isDark: false
    property string title
    property string trailingText: ""
    property Component trailingElement: null
    property real leftPadding: 8
    property real topPadding: 18
    property real rightPadding: 8
    property real bottomPadding: 8

    readonly property var textStyle: MosaroSectionLabelStyle.textStyle(isDark)
    readonly property int itemAlignment: trailingElement !== null ? Qt.AlignBottom : Qt.AlignVCenter

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.ceil(row.implicitHeight) + topPadding + bottomPadding

    component HeaderText: Text {
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        color: root.textStyle.color
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: root.textStyle.size
        font.weight: root.textStyle.weight
        font.capitalization: Font.MixedCase
    }

    RowLayout {
        id: row
        x: root.leftPadding
        y: root.topPadding
        width: Math.max(0, root.width - root.leftPadding - root.rightPadding)
        spacing: 0

        HeaderText {
            objectName: "sectionTitle"
            Layout.fillWidth: true
            Layout.alignment: root.itemAlignment
            text: root.title
        }
        HeaderText {
            objectName: "sectionTrailingText"
            visible: root.trailingText.length > 0
            Layout.alignment: root.itemAlignment
            text: root.trailingText
        }
        Loader {
            objectName: "sectionTrailingElement"
            active: root.trailingElement !== null
            visible: active
            sourceComponent: root.trailingElement
            Layout.leftMargin: 8
            Layout.alignment: root.itemAlignment
            Layout.minimumWidth: 0
            Layout.maximumWidth: item ? Math.ceil(item.implicitWidth) : 0
            Layout.fillWidth: true
        }
    }
}
