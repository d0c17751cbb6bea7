import QtQuick
import Quorvalin

// One component of the thickness table: name, quantity and thickness in the columns 4 : 3 : 3.
// A highlighted (overridden) thickness shows in the highlight colour; with a tap action the row takes taps.
Item {
    id: row

    property bool isDark: false
    property string label
    property string quantityText
    property string thicknessText
    property bool highlighted: false
    property var tapAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool hasAction: typeof tapAction === "function"

    implicitHeight: Math.ceil(Math.max(labelText.implicitHeight, quantity.implicitHeight, thickness.implicitHeight)) + 4
    Accessible.role: hasAction ? Accessible.Button : Accessible.Row
    Accessible.name: label
    Accessible.onPressAction: if (hasAction) tapAction()

    component Cell: Text {
        y: 2
        textFormat: Text.PlainText
        maximumLineCount: 2
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }

    AppItemRipple {
        anchors.fill: parent
        anchors.leftMargin: -6
        anchors.rightMargin: -6
        visible: row.hasAction
        enabled: row.hasAction
        isDark: row.isDark
        cornerRadius: 6
        foreground: row.colors.textPrimary
    }
    Cell {
        id: labelText
        objectName: "thicknessRowLabel"
        width: row.width * 0.4
        text: row.label
        color: row.isDark ? "white" : "#1A1A1A"
        font.weight: Font.Light
    }
    Cell {
        id: quantity
        objectName: "thicknessRowQuantity"
        x: row.width * 0.4 + 16
        width: row.width * 0.3 - 16
        text: row.quantityText
        color: row.colors.textPrimary
    }
    Cell {
        id: thickness
        objectName: "thicknessRowThickness"
        x: row.width * 0.7
        width: row.width * 0.3 - 7
        horizontalAlignment: Text.AlignRight
        maximumLineCount: 1
        text: row.thicknessText
        color: row.highlighted ? row.colors.warningText : row.colors.textPrimary
        font.weight: row.highlighted ? Font.Bold : Font.Medium
    }
    HoverHandler {
        enabled: row.hasAction
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        objectName: "thicknessRowTap"
        enabled: row.hasAction
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: row.tapAction()
    }
}
