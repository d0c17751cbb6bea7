import QtQuick
import Quorvalin

// The live isometric view of the configured tank: module extents from the configurator state,
// margin 0.05. The caller sets the size.
// TODO: the isometric visualiser once it is merged; until then an empty frame of the same size.
Item {
    id: view

    readonly property real widthModules: TankConfigController.bFull + (TankConfigController.bHalf ? 0.5 : 0)
    readonly property real lengthModules: TankConfigController.aFull + (TankConfigController.aHalf ? 0.5 : 0)
    readonly property real heightModules: TankConfigController.hFull + (TankConfigController.hHalf ? 0.5 : 0)
    readonly property real marginPercent: 0.05

    objectName: "tankConfiguratorIsometricView"
}
