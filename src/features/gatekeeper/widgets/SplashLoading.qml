import QtQuick
import Quorvalin

// The splash's spinner.
AppCircularProgress {
    property bool isDark: false

    size: 20
    strokeWidth: 2
    color: isDark ? "#FFFFFF" : "#000000"
}
