import QtQuick
import QtQuick.Layouts
import Quorvalin

// The outline button. expand: full width, the label in two centred lines at most; otherwise as
// wide as its content. controlHeight is its minimum height; below 44 it takes the compact outline
// (radius 10, no vertical padding) and is exactly that high.
AppKitButton {
    property bool expand: false

    kind: AppButtonStyles.Outline
    flexibleLabel: expand
    Layout.fillWidth: expand
}
