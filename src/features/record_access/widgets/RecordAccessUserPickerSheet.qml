import QtQuick
import QtQuick.Layouts
import Quorvalin

// The member picker of the record access sheet: the title, one item per member that may still
// be granted (name over e-mail), and Cancel. A tap runs pickAction(userId).
AppFormSheetFrame {
    id: picker

    property RecordAccessSheetSession session: null
    property bool isDark: AppSettings.isDark
    // function(userId)
    property var pickAction: null
    // function()
    property var cancelAction: null

    objectName: "recordAccessUserPicker"
    title: LabelTranslation.translate("record_access_add_user")
    actions: [
        AppSecondaryButton {
            objectName: "recordAccessPickerCancelButton"
            expand: true
            isDark: picker.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: picker.cancelAction
        }
    ]

    component PickerUserItem: Item {
        id: item

        property bool isDark: false
        property string name
        property string email
        // function()
        property var tapAction: null
        property int groupPosition: AppItemRippleGeometry.NotInGroup

        readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

        implicitHeight: Math.max(56, texts.implicitHeight + 20)
        activeFocusOnTab: true
        AppFocusOutline {
            isDark: item.isDark
        }
        Accessible.role: Accessible.Button
        Accessible.name: name
        Accessible.description: email
        Accessible.onPressAction: _tap()
        Keys.onReturnPressed: (event) => { _tap(); event.accepted = true }
        Keys.onEnterPressed: (event) => { _tap(); event.accepted = true }

        function _tap() {
            if (typeof tapAction === "function")
                tapAction()
        }

        AppItemRipple {
            anchors.fill: parent
            isDark: item.isDark
            groupPosition: item.groupPosition
        }
        Column {
            id: texts
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "pickerUserName"
                width: parent.width
                text: item.name
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: item.kit.typography.sm.family
                font.pixelSize: item.kit.typography.sm.size
                font.weight: Font.DemiBold
                color: item.kit.colors.foreground
            }
            Text {
                objectName: "pickerUserEmail"
                width: parent.width
                text: item.email
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.family: item.kit.typography.sm.family
                font.pixelSize: 12
                color: item.kit.colors.mutedForeground
            }
        }
        TapHandler { onTapped: item._tap() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    AppKitItemGroup {
        objectName: "recordAccessPickerList"
        Layout.fillWidth: true
        isDark: picker.isDark
        framed: true

        Repeater {
            model: picker.session ? picker.session.eligibleRows : []

            PickerUserItem {
                required property var modelData

                objectName: "recordAccessPickerItem"
                width: parent.width
                isDark: picker.isDark
                name: modelData.name
                email: modelData.email
                tapAction: function () {
                    if (typeof picker.pickAction === "function")
                        picker.pickAction(modelData.id)
                }
            }
        }
    }
}
