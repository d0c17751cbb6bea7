import QtQuick
import Quorvalin

// A day's closed-day mark: the banner on one line in the closed-day colour, framed in it, with a
// tighter corner than the entry cards. Without a tap action it does not react.
MosaroListTile {
    id: card

    property string banner
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "assemblyDayBlockCard"
    cornerRadius: 12
    topPadding: 12
    bottomPadding: 12
    color: tokens.closedDayFill
    borderColor: tokens.closedDay
    borderWidth: 1.5

    Text {
        objectName: "dayBlockBanner"
        width: parent ? parent.width : implicitWidth
        text: card.banner
        color: card.tokens.closedDay
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
