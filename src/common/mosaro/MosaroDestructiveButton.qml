import QtQuick
import Quorvalin

// A destructive action: transparent with a 1.5 px danger border, icon (18), 6 px, bold label
// (15); at least 52 high. Without a tap action border, icon and label turn grey.
MosaroButtonFrame {
    minimumHeight: 52
    borderWidth: 1.5
    borderColor: MosaroButtonColors.destructiveBorder(isDark, hasAction)
    contentColor: MosaroButtonColors.destructiveContent(isDark, hasAction)
    iconSize: 18
    iconGap: 6
    labelSize: 15
    labelWeight: Font.Bold
}
