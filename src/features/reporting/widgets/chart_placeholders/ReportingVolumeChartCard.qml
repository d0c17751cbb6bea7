import QtQuick
import Quorvalin

// Stands in for the chart of this name until the charts land: the same inputs, a plain frame.
Rectangle {
    property var offers: ({})
    property var orders: ({})
    property string numberLanguage
    property bool isDark: false
    implicitHeight: 200
    color: "transparent"
    border.width: 1
    border.color: "#9094A3B8"
    radius: 8
}
