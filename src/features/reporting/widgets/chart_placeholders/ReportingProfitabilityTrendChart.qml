import QtQuick
import Quorvalin

// Stands in for the chart of this name until the charts land: the same inputs, a plain frame.
Rectangle {
    property var points: []
    property bool isDark: false
    property var currency
    property real usdRate: 0
    property real eurRate: 0
    implicitHeight: 260
    color: "transparent"
    border.width: 1
    border.color: "#9094A3B8"
    radius: 8
}
