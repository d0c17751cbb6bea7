import QtQuick
import Quorvalin

// One component of the components card: name (bold) above its quantity, the thickness at the
// right. An overridden row has the tint, a thin accent border and the thickness in the accent.
// With a tap action the whole row takes taps.
Rectangle {
    id: row

    property bool isDark: false
    property string label
    property string quantityText
    property real thicknessMm: 0
    property string numberLanguage: "en"
    property bool overridden: false
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasAction: typeof tapAction === "function"

    implicitHeight: Math.ceil(texts.implicitHeight) + 20
    radius: 12
    color: overridden ? colors.accentSoft : colors.surfaceSubtle
    border.width: overridden ? 1 : 0
    border.color: Qt.rgba(colors.accent.r, colors.accent.g, colors.accent.b, 0.45)
    Accessible.role: hasAction ? Accessible.Button : Accessible.Row
    Accessible.name: label
    Accessible.onPressAction: if (hasAction) tapAction()

    AppItemRipple {
        anchors.fill: parent
        visible: row.hasAction
        enabled: row.hasAction
        isDark: row.isDark
        cornerRadius: row.radius
        foreground: row.colors.textPrimary
    }
    Column {
        id: texts
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: row.width - 24 - thickness.width - 12
        spacing: 2

        Text {
            objectName: "componentLabel"
            width: parent.width
            text: row.label
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: row.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
            font.weight: Font.Bold
        }
        Text {
            objectName: "componentQuantity"
            width: parent.width
            text: row.quantityText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            color: row.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
    }
    Text {
        id: thickness
        objectName: "componentThickness"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: LocaleNumberHelper.format(row.numberLanguage, row.thicknessMm, 1) + " mm"
        textFormat: Text.PlainText
        color: row.overridden ? row.colors.accent : row.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 14
        font.weight: Font.DemiBold
    }
    HoverHandler {
        enabled: row.hasAction
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "componentRowTap"
        enabled: row.hasAction
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: row.tapAction()
    }
}
