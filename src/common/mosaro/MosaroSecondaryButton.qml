import QtQuick
import Quorvalin

// The soft-accent second action: icon (18, accent) or, while busy, a spinner in its place, 6 px,
// label (14, medium); at least 44 high. Busy ignores taps but keeps the enabled label colour.
MosaroButtonFrame {
    minimumHeight: 44
    fill: MosaroColorTokens.resolve(isDark).accentSoft
    contentColor: MosaroButtonColors.secondaryLabel(isDark, hasAction)
    iconColor: MosaroColorTokens.resolve(isDark).accent
    iconSize: 18
    iconGap: 6
    labelSize: 14
    labelWeight: Font.Medium
}
