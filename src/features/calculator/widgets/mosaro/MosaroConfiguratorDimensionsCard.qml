import QtQuick
import Quorvalin

// Length, width and height of the tank, one counter row each.
MosaroCard {
    id: card

    objectName: "configuratorDimensionsCard"

    Column {
        spacing: 14

        MosaroDimensionRow {
            objectName: "lengthRow"
            width: parent.width
            isDark: card.isDark
            title: LabelTranslation.translate("dim_length")
            axis: DimensionCounterActions.Length
        }
        MosaroDimensionRow {
            objectName: "widthRow"
            width: parent.width
            isDark: card.isDark
            title: LabelTranslation.translate("dim_width")
            axis: DimensionCounterActions.Width
        }
        MosaroDimensionRow {
            objectName: "heightRow"
            width: parent.width
            isDark: card.isDark
            title: LabelTranslation.translate("dim_height")
            axis: DimensionCounterActions.Height
        }
    }
}
