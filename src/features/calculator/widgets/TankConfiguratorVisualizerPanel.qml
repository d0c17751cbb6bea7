import QtQuick
import Quorvalin

// The isometric view of the configured tank in the card frame, 260 high, edge to edge.
TcDashboardPanel {
    id: panel

    objectName: "tankConfiguratorVisualizerPanel"
    isDark: ConfiguratorShareThemeScope.isDark
    titleKey: "isometric_view_label"
    replacingInsets: ({ left: 0, top: 0, right: 0, bottom: 8 })

    TankConfiguratorIsometricView {
        width: parent ? parent.width : 0
        implicitHeight: 260
        height: 260
    }
}
