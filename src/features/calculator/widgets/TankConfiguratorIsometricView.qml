import QtQuick
import Quorvalin

// The live isometric view of the configured tank: module extents from the configurator state,
// margin 0.05. The caller sets the size.
Tank3DVisualizer {
    objectName: "tankConfiguratorIsometricView"
    widthModules: TankConfigController.bFull + (TankConfigController.bHalf ? 0.5 : 0)
    lengthModules: TankConfigController.aFull + (TankConfigController.aHalf ? 0.5 : 0)
    heightModules: TankConfigController.hFull + (TankConfigController.hHalf ? 0.5 : 0)
    marginPercent: 0.05
}
