import QtQuick
import Quorvalin

// The way to the assembly plan beside the status filter: an icon and "Assembly Plan".
MosaroListTile {
    id: card

    property var openAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "ordersAssemblyPlanCard"
    cornerRadius: 12
    topPadding: 10
    bottomPadding: 10
    tapAction: () => {
        if (typeof card.openAction === "function")
            card.openAction()
    }

    Item {
        implicitWidth: icon.width + 8 + Math.ceil(title.implicitWidth)
        width: parent ? parent.width : implicitWidth
        implicitHeight: 24
        height: implicitHeight

        AppFontIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.configurator
            size: 18
            color: card.tokens.accent
        }
        Text {
            id: title
            objectName: "assemblyPlanTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: icon.width + 8
            width: Math.max(0, parent.width - x)
            text: LabelTranslation.translate("assembly_plan_title")
            color: card.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
