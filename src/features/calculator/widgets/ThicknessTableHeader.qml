import QtQuick
import Quorvalin

// The column titles of the thickness table, 4 : 3 : 3, in the accent colour.
Item {
    id: header

    property bool isDark: false

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    implicitHeight: Math.ceil(materialTitle.implicitHeight)

    component ColumnTitle: Text {
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 10
        font.weight: Font.DemiBold
    }

    ColumnTitle {
        id: materialTitle
        width: header.width * 0.4
        color: header.colors.accent
        text: LabelTranslation.translate("material_label")
    }
    ColumnTitle {
        x: header.width * 0.4 + 16
        width: header.width * 0.3 - 16
        color: header.colors.accent
        text: LabelTranslation.translate("qty_label")
    }
    ColumnTitle {
        x: header.width * 0.7
        width: header.width * 0.3 - 7
        horizontalAlignment: Text.AlignRight
        color: header.colors.accent
        text: LabelTranslation.translate("thickness_label")
    }
}
