import QtQuick
import Quorvalin

// The frame of every card of the price page: the card's title in title case, an optional badge
// at the title's end, and a rounded card with a 16 px inner margin holding the content in a
// column. A border colour other than transparent draws the card's border (the below-cost state).
Column {
    id: panel

    property bool isDark: false
    property string titleKey
    property Component badge: null
    property color borderColor: "transparent"
    property real contentSpacing: 0
    default property alias content: holder.data

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    spacing: 0

    Item {
        width: panel.width
        height: titleLabel.implicitHeight

        MosaroSectionLabel {
            id: titleLabel
            objectName: "paCardTitle"
            width: parent.width - (badgeLoader.item ? badgeLoader.width + 8 : 0)
            isDark: panel.isDark
            leftPadding: 4
            topPadding: 0
            text: LabelTranslation.translateTitleCase(panel.titleKey)
        }
        Loader {
            id: badgeLoader
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -titleLabel.bottomPadding / 2
            sourceComponent: panel.badge
        }
    }

    Rectangle {
        id: card
        width: panel.width
        height: holder.implicitHeight + 32
        radius: 18
        color: panel.colors.card
        border.width: panel.borderColor.a > 0 ? 1.5 : 0
        border.color: panel.borderColor
        Behavior on border.color { ColorAnimation { duration: 150 } }

        Column {
            id: holder
            x: 16
            y: 16
            width: card.width - 32
            spacing: panel.contentSpacing
        }
    }
}
