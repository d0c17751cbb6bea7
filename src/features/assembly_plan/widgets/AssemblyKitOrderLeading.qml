import QtQuick
import Quorvalin

// The narrow badge column of an order row: the work-order badge (numbered orders), the volume
// above "m³", the material in its tone and, for official orders, "Official".
Column {
    id: leading

    property bool isDark: false
    // AssemblyPlanOrderRows.unscheduledRow of the order.
    property var order: ({})

    objectName: "assemblyKitOrderLeading"
    width: 66
    spacing: 4

    OrderListWorkOrderBadge {
        objectName: "assemblyKitOrderLeadingWorkOrder"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, leading.width)
        visible: leading.order.workOrderNumber !== ""
        isDark: leading.isDark
        number: leading.order.workOrderNumber
        revisionLine: leading.order.revisionLine
    }
    OrderListVolumeBadge {
        anchors.horizontalCenter: parent.horizontalCenter
        isDark: leading.isDark
        volumeText: leading.order.volumeText
    }
    Text {
        objectName: "assemblyKitOrderLeadingMaterial"
        width: leading.width
        horizontalAlignment: Text.AlignHCenter
        text: leading.order.materialLabel
        textFormat: Text.PlainText
        maximumLineCount: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 10
        font.weight: Font.DemiBold
        color: ListMaterialBadgeStyle.foreground(leading.isDark, leading.order.isStainless)
    }
    Text {
        objectName: "assemblyKitOrderLeadingOfficial"
        width: leading.width
        visible: leading.order.isOfficial
        horizontalAlignment: Text.AlignHCenter
        text: LabelTranslation.translate("status_official")
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 10
        color: MosaroColorTokens.resolve(leading.isDark).textSecondary
    }
}
