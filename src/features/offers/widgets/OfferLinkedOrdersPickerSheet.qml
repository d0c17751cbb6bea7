import QtQuick
import QtQuick.Layouts
import Quorvalin

// The orders of an offer to choose from, in the caller's order: a tap closes the sheet with the
// row's index; Cancel closes it with nothing. The rows scroll inside the sheet, within 320 px
// where the sheet sets no limit.
AppFormSheetFrame {
    id: picker

    property bool isDark: AppSettings.isDark
    // [{ label, orderId }]
    property var rows: []
    property string sheetTitle

    objectName: "offerLinkedOrdersPicker"
    title: sheetTitle
    actions: [
        AppSecondaryButton {
            objectName: "offerLinkedOrdersPickerCancel"
            expand: true
            isDark: picker.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: () => AppPopupRoute.pop(picker)
        }
    ]

    AppKitItemGroup {
        objectName: "offerLinkedOrdersPickerList"
        Layout.fillWidth: true
        isDark: picker.isDark
        framed: true

        Repeater {
            model: picker.rows

            delegate: Item {
                id: row

                required property var modelData
                required property int index
                readonly property var kit: picker.isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

                objectName: "offerLinkedOrderRow"
                width: parent ? parent.width : 0
                implicitHeight: 52
                activeFocusOnTab: true
                AppFocusOutline {
                    isDark: picker.isDark
                }
                Accessible.role: Accessible.Button
                Accessible.name: modelData.label
                Accessible.onPressAction: AppPopupRoute.pop(picker, index)
                Keys.onReturnPressed: AppPopupRoute.pop(picker, index)

                AppItemRipple {
                    anchors.fill: parent
                    isDark: picker.isDark
                }
                Text {
                    x: 12
                    width: parent.width - 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: row.kit.typography.sm.family
                    font.pixelSize: row.kit.typography.sm.size
                    font.weight: Font.Medium
                    color: row.kit.colors.foreground
                }
                TapHandler { onTapped: AppPopupRoute.pop(picker, row.index) }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
