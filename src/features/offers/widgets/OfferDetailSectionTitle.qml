import QtQuick
import Quorvalin

// The title above a detail section card: the translated key in upper case (or title case), at
// 10 px unless given, medium weight, muted, letter spacing 0.2, inside its padding (8 left, 18
// top, 8 right, 8 bottom unless given). A given text style (font and color) replaces the
// title style.
Item {
    id: root

    property bool isDark: false
    property string titleKey
    property bool useTitleCase: false
    // Not above 0: 10.
    property real titleFontSize: 0
    // An AppTextStyle (family, size, weight, letterSpacing, color) that replaces the title
    // style, or null.
    property var textStyle: null
    property real leftPadding: 8
    property real topPadding: 18
    property real rightPadding: 8
    property real bottomPadding: 8

    readonly property string text: useTitleCase ? LabelTranslation.translateTitleCase(titleKey)
                                                : LabelTranslation.translateUpper(titleKey)

    implicitWidth: Math.ceil(label.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.ceil(label.implicitHeight) + topPadding + bottomPadding

    Text {
        id: label
        objectName: "offerDetailSectionTitleText"
        x: root.leftPadding
        y: root.topPadding
        width: Math.max(0, root.width - root.leftPadding - root.rightPadding)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: root.textStyle ? root.textStyle.color : AppUiColorConstants.textMuted(root.isDark)
        font.family: root.textStyle && root.textStyle.family.length > 0 ? root.textStyle.family
                                                                        : AppUiTypographyConstants.platformFontFamily
        font.pixelSize: Math.round(root.textStyle ? root.textStyle.size : (root.titleFontSize > 0 ? root.titleFontSize : 10))
        font.weight: root.textStyle ? root.textStyle.weight : Font.Medium
        font.letterSpacing: root.textStyle ? root.textStyle.letterSpacing : 0.2
        font.capitalization: Font.MixedCase
    }
}
