import QtQuick
import QtQuick.Layouts
import Quorvalin

// The small muted caption above a section, translated plainly, in upper case or in title case
// (title case wins), with an optional element at its right end aligned to the text's bottom.
Item {
    id: root

    property string labelKey
    property bool isDark: false
    property Component trailing
    property real leftPadding: 0
    property real topPadding: 0
    property real rightPadding: 0
    property real bottomPadding: 0
    property bool upperCase: false
    property bool titleCase: false
    property real fontSize: 10
    property int fontWeight: Font.DemiBold

    readonly property int headerCase: DashboardListLayout.headerCase(upperCase, titleCase)
    readonly property string text: headerCase === DashboardListLayout.Title ? LabelTranslation.translateTitleCase(labelKey)
                                 : headerCase === DashboardListLayout.Upper ? LabelTranslation.translateUpper(labelKey)
                                 : LabelTranslation.translate(labelKey)

    implicitWidth: row.implicitWidth + leftPadding + rightPadding
    implicitHeight: row.implicitHeight + topPadding + bottomPadding

    RowLayout {
        id: row
        x: root.leftPadding
        y: root.topPadding
        width: Math.max(0, root.width - root.leftPadding - root.rightPadding)
        spacing: 0

        Text {
            objectName: "headerText"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBottom
            text: root.text
            color: AppUiColorConstants.textMuted(root.isDark)
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: root.fontSize
            font.weight: root.fontWeight
            font.letterSpacing: DashboardListLayout.headerLetterSpacing
            font.capitalization: Font.MixedCase
            wrapMode: Text.Wrap
        }
        Loader {
            Layout.alignment: Qt.AlignBottom
            active: root.trailing !== null
            sourceComponent: root.trailing
        }
    }
}
