import QtQuick
import QtQuick.Layouts
import Quorvalin

// The approved orders without assembly date, to link one to a placeholder: a tap closes the
// sheet with the order's id, Cancel with nothing. The rows scroll beyond 360 px.
AssemblyKitSheetScaffold {
    id: sheet

    property bool isDark: AppSettings.isDark
    // AssemblyPlanOrderRows.linkRows, in the order shown.
    property var rows: []
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    objectName: "assemblyPlanLinkOrderSheet"
    title: LabelTranslation.translateTitleCase("assembly_plan_link_order_title")
    actions: [
        AppSecondaryButton {
            objectName: "assemblyPlanLinkOrderCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translateTitleCase("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    Text {
        objectName: "assemblyPlanLinkOrderEmpty"
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        visible: sheet.rows.length === 0
        text: LabelTranslation.translate("assembly_plan_link_order_empty")
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        font.family: sheet.kit.typography.sm.family
        font.pixelSize: sheet.kit.typography.sm.size
        color: sheet.kit.colors.mutedForeground
    }
    AppSheetShrinkWrapScroll {
        objectName: "assemblyPlanLinkOrderScroll"
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        visible: sheet.rows.length > 0
        maxHeight: 360

        AppKitItemGroup {
            objectName: "assemblyPlanLinkOrderList"
            isDark: sheet.isDark
            framed: false

            Repeater {
                model: sheet.rows

                delegate: AssemblyPlanLinkOrderItem {
                    required property var modelData

                    width: parent ? parent.width : 0
                    isDark: sheet.isDark
                    order: modelData
                    tapAction: () => AppPopupRoute.pop(sheet, modelData.orderId)
                }
            }
        }
    }
}
