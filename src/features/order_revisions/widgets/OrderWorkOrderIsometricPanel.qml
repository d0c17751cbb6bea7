import QtQuick
import Quorvalin

// The tank as the work order shows it: a title over a card holding the isometric view, 260 high
// and as wide as the column, margin 0.05.
Column {
    id: root

    property bool isDark: false
    // Extents in modules, a half module counting 0.5.
    property real widthModules: 0
    property real lengthModules: 0
    property real heightModules: 0

    objectName: "orderWorkOrderIsometricPanel"

    OfferDetailSectionTitle {
        width: root.width
        isDark: root.isDark
        titleKey: "isometric_view_label"
        useTitleCase: true
        textStyle: MosaroSectionLabelStyle.textStyle(root.isDark)
    }

    Rectangle {
        width: root.width
        height: 260
        radius: 18
        color: MosaroColorTokens.resolve(root.isDark).card
        clip: true

        Tank3DVisualizer {
            objectName: "orderWorkOrderTankView"
            anchors.fill: parent
            widthModules: root.widthModules
            lengthModules: root.lengthModules
            heightModules: root.heightModules
            marginPercent: 0.05
        }
    }
}
