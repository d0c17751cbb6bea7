import QtQuick
import Quorvalin

// Stands in for the chart of this name until the charts land: the same inputs, a plain frame.
Rectangle {
    property var profitability: ({})
    property string numberLanguage
    property bool isDark: false
    property var currency
    property real usdRate: 0
    property real eurRate: 0
    implicitHeight: 140
    color: "transparent"
    border.width: 1
    border.color: "#9094A3B8"
    radius: 8
}
