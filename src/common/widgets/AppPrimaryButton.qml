import QtQuick
import QtQuick.Layouts
import Quorvalin

// The accent-filled action button: full width in a layout, at least 44 high, the label in two
// centred lines at most. Set pressAction (none disables it), text, iconGlyph and isDark.
AppKitButton {
    kind: AppButtonStyles.Primary
    Layout.fillWidth: true
}
