import QtQuick
import QtQuick.Layouts
import Quorvalin

// The outline button in the kit's destructive colour (border, label, icon), full width, at least
// 44 high, the label in two centred lines at most.
AppKitButton {
    kind: AppButtonStyles.DestructiveOutline
    Layout.fillWidth: true
}
