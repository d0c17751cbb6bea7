import QtQuick
import QtQuick.Layouts
import Quorvalin

// Which other orders of the same offer are revised with this one. Nothing is ticked at first;
// Continue closes with the ticked ids in list order (possibly none), Cancel and a dismissal
// with nothing.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    // [{ id, label }], in the order the rows are shown.
    property var rows: []
    property var tickedIds: ({})

    readonly property var sheetKit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    function toggle(id) {
        const next = Object.assign({}, tickedIds)
        if (next[id])
            delete next[id]
        else
            next[id] = true
        tickedIds = next
    }
    function submit() {
        AppPopupRoute.pop(sheet, { orderIds: rows.filter(row => tickedIds[row.id] === true).map(row => row.id) })
    }

    objectName: "orderRevisionSiblingsSheet"
    title: LabelTranslation.translate("order_revision_siblings_title")
    actions: [
        AppPrimaryButton {
            objectName: "orderRevisionSiblingsContinueButton"
            isDark: sheet.isDark
            text: LabelTranslation.translate("order_revision_siblings_continue")
            pressAction: () => sheet.submit()
        },
        AppSecondaryButton {
            objectName: "orderRevisionSiblingsCancelButton"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    Text {
        objectName: "orderRevisionSiblingsMessage"
        Layout.fillWidth: true
        text: LabelTranslation.translate("order_revision_siblings_message")
        wrapMode: Text.WordWrap
        font.family: sheet.sheetKit.typography.sm.family
        font.pixelSize: sheet.sheetKit.typography.sm.size
        color: sheet.sheetKit.colors.mutedForeground
    }
    AppKitItemGroup {
        objectName: "orderRevisionSiblingsRows"
        Layout.fillWidth: true
        Layout.topMargin: 16
        isDark: sheet.isDark
        framed: true

        Repeater {
            model: sheet.rows

            delegate: OrderSheetChoiceRow {
                required property var modelData

                objectName: "orderRevisionSiblingRow"
                checkObjectName: "orderRevisionSiblingCheck"
                width: parent ? parent.width : 0
                isDark: sheet.isDark
                accessibleRole: Accessible.CheckBox
                label: modelData.label
                selected: sheet.tickedIds[modelData.id] === true
                onChosen: sheet.toggle(modelData.id)
            }
        }
    }
    Text {
        objectName: "orderRevisionSiblingsHint"
        Layout.fillWidth: true
        Layout.topMargin: 12
        text: LabelTranslation.translate("order_revision_siblings_production_reset_hint")
        wrapMode: Text.WordWrap
        font.family: sheet.sheetKit.typography.sm.family
        font.pixelSize: 12
        color: sheet.sheetKit.colors.mutedForeground
    }
}
