import QtQuick
import QtQuick.Layouts
import Quorvalin

// A button's label in its row: takes what room the row leaves (but no more than it needs),
// centred, at most two lines, cut with an ellipsis.
Text {
    Layout.fillWidth: true
    // Whole pixels: the layout rounds a fractional width down, which would wrap the last letter.
    Layout.preferredWidth: Math.ceil(implicitWidth)
    Layout.maximumWidth: Math.ceil(implicitWidth)
    Layout.alignment: Qt.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    textFormat: Text.PlainText
    font: AppUiTypographyConstants.buttonLabel.font
}
