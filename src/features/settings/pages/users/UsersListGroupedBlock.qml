import QtQuick
import Quorvalin

// The members on one rounded card, a 1 px divider after each row but the last; nothing when
// there are none.
Rectangle {
    id: block

    property bool isDark: false
    property var rows: []
    property bool readOnly: false
    property bool hasForm: false
    property var openAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "usersListGroupedBlock"
    visible: rows.length > 0
    implicitHeight: rows.length > 0 ? column.implicitHeight : 0
    radius: 18
    color: tokens.card
    border.width: 1
    border.color: tokens.border

    Column {
        id: column
        width: parent.width

        Repeater {
            model: block.rows

            Column {
                id: entry
                required property var modelData
                required property int index
                width: column.width

                UsersCard {
                    width: parent.width
                    isDark: block.isDark
                    user: entry.modelData
                    canOpen: !block.readOnly && block.hasForm && entry.modelData.canOpen
                    openAction: block.openAction
                    isFirst: entry.index === 0
                    isLast: entry.index === block.rows.length - 1
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    visible: entry.index < block.rows.length - 1
                    color: block.tokens.divider
                }
            }
        }
    }
}
