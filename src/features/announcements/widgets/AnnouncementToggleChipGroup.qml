import QtQuick
import Quorvalin

// A hint in small muted text above a wrapping row of chips 6 apart, each at most as wide as the
// group. `chips`: an array of {id, label, selected, tapAction}.
Column {
    id: group

    property bool isDark: false
    property string hint
    property var chips: []

    objectName: "announcementToggleChipGroup"
    spacing: 8

    Text {
        width: parent.width
        visible: group.hint !== ""
        text: group.hint
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: MosaroColorTokens.resolve(group.isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }
    Flow {
        width: parent.width
        spacing: 6

        Repeater {
            model: group.chips
            AnnouncementToggleChip {
                required property var modelData
                objectName: "announcementChip_" + modelData.id
                width: Math.min(implicitWidth, group.width)
                isDark: group.isDark
                label: modelData.label
                selected: modelData.selected
                tapAction: modelData.tapAction
            }
        }
    }
}
