pragma Singleton
import QtQuick

// The accent of the appearance pickers, the same in light and dark.
QtObject {
    readonly property color selectedColor: "#0858E6"

    function selectedFill(isDark) {
        return isDark ? "#12284F" : "#E3ECFE"
    }
}
