import QtQuick
import Quorvalin

// A pane of the orders composition whose screen is not part of this build yet: its title and
// the record it stands for, with the composition's back.
MosaroSubScreenScaffold {
    id: pane

    property string subtitleText

    objectName: "ordersCompositionPanePlaceholder"

    Text {
        objectName: "placeholderSubtitle"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: pane.subtitleText
        color: MosaroColorTokens.resolve(pane.isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 15
    }
}
