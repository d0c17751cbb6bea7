import QtQuick
import Quorvalin

// A group of permissions in the composition presentation: its title, then a rounded panel of its
// rows with dividers between them.
Column {
    id: group

    property bool isDark: false
    property UserFormController form: null
    property string titleKey
    property var flags: []
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    spacing: 8

    Text {
        width: parent.width
        leftPadding: 4
        text: LabelTranslation.translateTitleCase(group.titleKey)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: group.tokens.textSecondary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    Rectangle {
        width: parent.width
        height: rows.implicitHeight
        radius: 14
        color: group.tokens.surfaceMuted
        clip: true

        Column {
            id: rows
            width: parent.width

            Repeater {
                model: group.flags

                Column {
                    id: entry
                    required property var modelData
                    required property int index
                    width: rows.width

                    Rectangle {
                        x: 14
                        width: parent.width - 28
                        height: 1
                        visible: entry.index > 0
                        color: group.tokens.divider
                    }
                    UserFormMosaroPermissionRow {
                        width: parent.width
                        isDark: group.isDark
                        form: group.form
                        flag: entry.modelData
                    }
                }
            }
        }
    }
}
