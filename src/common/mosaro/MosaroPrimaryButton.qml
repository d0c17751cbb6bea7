import QtQuick
import Quorvalin

// The accent-filled main action of a Mosaro screen: icon (20), 8 px, label (16, medium), at least
// buttonHeight high. Without a tap action it keeps its shape in paler, still opaque colours.
MosaroButtonFrame {
    property real buttonHeight: 52

    minimumHeight: buttonHeight
    fill: MosaroButtonColors.primaryBackground(isDark, hasAction)
    contentColor: MosaroButtonColors.primaryContent(isDark, hasAction)
    iconSize: 20
    iconGap: 8
    labelSize: 16
    labelWeight: Font.Medium
}
