import QtQuick
import Quorvalin

// The card of a sign-in form: at most 420 wide, corners of 18, the theme's card surface, 20
// inside. With a title key, the translated title stands above it as a section label.
Item {
    id: root

    property bool isDark: false
    property string titleKey
    default property alias content: inner.data

    readonly property real maxWidth: 420
    readonly property var decoration: AppUiColorConstants.cardDecoration(isDark)

    implicitWidth: maxWidth
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: Math.min(root.width, root.maxWidth)
        anchors.horizontalCenter: parent.horizontalCenter

        MosaroSectionLabel {
            objectName: "authFormCardTitle"
            visible: root.titleKey.length > 0
            width: parent.width
            isDark: root.isDark
            text: root.titleKey.length > 0 ? LabelTranslation.translate(root.titleKey) : ""
            topPadding: 0
            leftPadding: 8
            rightPadding: 8
            bottomPadding: 8
        }

        Rectangle {
            objectName: "authFormCardSurface"
            width: parent.width
            height: inner.implicitHeight + 40
            radius: 18
            color: root.decoration.color
            border.width: root.decoration.hasBorder ? root.decoration.borderWidth : 0
            border.color: root.decoration.borderColor

            Column {
                id: inner
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 16
            }
        }
    }
}
