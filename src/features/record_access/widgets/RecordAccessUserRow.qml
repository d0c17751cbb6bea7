import QtQuick
import QtQuick.Templates as T
import Quorvalin

// One member of the grant list: the name over the row's label, each on one line, and, where the
// row may be removed, a square remove button at the end (also pressed with Enter).
Item {
    id: root

    property bool isDark: false
    property string name
    property string label
    // function(); none: the row has no remove button.
    property var removeAction: null
    property int groupPosition: AppItemRippleGeometry.NotInGroup

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property bool removable: typeof removeAction === "function"

    objectName: "recordAccessUserRow"
    implicitWidth: texts.implicitWidth + 24 + (removable ? removeButton.width + 12 : 0)
    implicitHeight: Math.max(56, texts.implicitHeight + 20)

    Column {
        id: texts
        x: 12
        width: parent.width - 24 - (root.removable ? removeButton.width + 12 : 0)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "userRowName"
            width: parent.width
            text: root.name
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: root.kit.typography.sm.family
            font.pixelSize: root.kit.typography.sm.size
            font.weight: Font.DemiBold
            color: root.kit.colors.foreground
        }
        Text {
            objectName: "userRowLabel"
            width: parent.width
            text: root.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.family: root.kit.typography.sm.family
            font.pixelSize: 12
            font.capitalization: Font.MixedCase
            color: root.kit.colors.mutedForeground
        }
    }

    T.Button {
        id: removeButton
        objectName: "userRowRemoveButton"
        visible: root.removable
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        padding: 0
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: LabelTranslation.translate("record_access_revoke_action")
        Accessible.onPressAction: clicked()

        onClicked: {
            if (root.removable)
                root.removeAction()
        }
        Keys.onReturnPressed: (event) => { clicked(); event.accepted = true }
        Keys.onEnterPressed: (event) => { clicked(); event.accepted = true }

        background: Rectangle {
            radius: 10
            color: removeButton.down || removeButton.hovered
                   ? Qt.rgba(root.kit.colors.destructive.r, root.kit.colors.destructive.g, root.kit.colors.destructive.b, 0.1)
                   : "transparent"
            border.width: 1
            border.color: root.kit.colors.border

            AppFocusOutline {
                focusItem: removeButton
                isDark: root.isDark
                targetRadius: parent.radius
            }
        }
        contentItem: Item {
            AppFontIcon {
                anchors.centerIn: parent
                glyph: AppIcons.accountRemove
                size: 18
                color: root.kit.colors.destructive
            }
        }
    }
}
