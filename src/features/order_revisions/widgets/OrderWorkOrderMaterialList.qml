import QtQuick
import Quorvalin

// The work order's bill of materials: a title over a card holding a four-column table edge to
// edge (material, thickness, quantity, unit at 4 : 2 : 2 : 1 with 8 px gaps), a tinted header,
// every second row tinted, hairlines between the parts and a tinted footer with the total. Every
// cell is one line that shrinks to fit its column. Without rows the header and footer remain.
Column {
    id: root

    property bool isDark: false
    // { label, thicknessText, quantityText, unitLabel } per row.
    property var rows: []
    property string totalLabel
    property string totalText

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property color tint: colors.surfaceMuted
    readonly property real columnGap: 8
    readonly property real sidePadding: 16
    readonly property real cardRadius: 18
    readonly property real columnUnit: (width - 2 * sidePadding - 3 * columnGap) / 9

    component Cell: MosaroSingleLineText {
        property bool trailing: false
        height: naturalHeight
        alignment: trailing ? (Qt.AlignRight | Qt.AlignVCenter) : (Qt.AlignLeft | Qt.AlignVCenter)
        horizontalAlignment: trailing ? Text.AlignRight : Text.AlignLeft
    }
    component HeaderText: Text {
        property bool trailing: false
        width: parent ? parent.width : 0
        horizontalAlignment: trailing ? Text.AlignRight : Text.AlignLeft
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 11
        font.weight: Font.Medium
        font.letterSpacing: 0.2
        color: root.colors.textMuted
    }
    // A clip does not follow a radius: the tinted header and footer round their own outer corners
    // like the card's, over a square strip on their inner side.
    component InnerCorners: Rectangle {
        property bool atTop: false
        z: -1
        y: atTop ? 0 : parent.height - height
        width: parent.width
        height: Math.min(parent.radius, parent.height)
        color: parent.color
    }
    component Hairline: Rectangle {
        width: parent ? parent.width : 0
        height: 0.5
        color: root.colors.divider
    }

    objectName: "orderWorkOrderMaterialList"

    OfferDetailSectionTitle {
        width: root.width
        isDark: root.isDark
        titleKey: "order_workshop_pdf_section_bom"
        useTitleCase: true
        textStyle: MosaroSectionLabelStyle.textStyle(root.isDark)
    }

    Rectangle {
        objectName: "materialListCard"
        width: root.width
        height: table.implicitHeight
        radius: root.cardRadius
        color: root.colors.card
        clip: true

        Column {
            id: table
            width: parent.width

            Rectangle {
                objectName: "materialListHeader"
                width: table.width
                height: headerRow.height + 16
                radius: root.cardRadius
                color: root.tint

                InnerCorners {}

                Row {
                    id: headerRow
                    x: root.sidePadding
                    y: 8
                    spacing: root.columnGap
                    Item {
                        width: root.columnUnit * 4
                        height: thicknessHeader.height
                        HeaderText { anchors.verticalCenter: parent.verticalCenter; text: LabelTranslation.translate("bom_material") }
                    }
                    Column {
                        id: thicknessHeader
                        objectName: "thicknessHeaderCell"
                        width: root.columnUnit * 2
                        HeaderText { trailing: true; text: LabelTranslation.translate("bom_thickness") }
                        HeaderText { trailing: true; text: LabelTranslation.translate("order_work_order_thickness_unit") }
                    }
                    Item {
                        width: root.columnUnit * 2
                        height: thicknessHeader.height
                        HeaderText { anchors.verticalCenter: parent.verticalCenter; trailing: true; text: LabelTranslation.translate("bom_quantity") }
                    }
                    Item {
                        width: root.columnUnit
                        height: thicknessHeader.height
                        HeaderText { anchors.verticalCenter: parent.verticalCenter; text: LabelTranslation.translate("bom_unit") }
                    }
                }
            }
            Hairline {}

            Repeater {
                model: root.rows

                delegate: Column {
                    id: rowItem

                    required property var modelData
                    required property int index
                    // The second, fourth, ... row.
                    readonly property bool tinted: index % 2 === 1

                    width: table.width

                    Hairline { visible: rowItem.index > 0 }
                    Rectangle {
                        objectName: "materialRow" + rowItem.index
                        width: rowItem.width
                        height: cells.height + 20
                        color: rowItem.tinted ? root.tint : root.colors.card

                        Row {
                            id: cells
                            x: root.sidePadding
                            y: 10
                            spacing: root.columnGap
                            Cell {
                                width: root.columnUnit * 4
                                text: rowItem.modelData.label
                                color: root.colors.textPrimary
                                font.pixelSize: 14
                            }
                            Cell {
                                width: root.columnUnit * 2
                                trailing: true
                                text: rowItem.modelData.thicknessText
                                color: root.colors.textSecondary
                                font.pixelSize: 14
                            }
                            Cell {
                                width: root.columnUnit * 2
                                trailing: true
                                text: rowItem.modelData.quantityText
                                color: root.colors.textPrimary
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                            }
                            Cell {
                                width: root.columnUnit
                                text: rowItem.modelData.unitLabel
                                color: root.colors.textSecondary
                                font.pixelSize: 14
                            }
                        }
                    }
                }
            }
            Hairline {}

            Rectangle {
                objectName: "materialListFooter"
                width: table.width
                height: footerRow.height + 24
                radius: root.cardRadius
                color: root.tint

                InnerCorners { atTop: true }

                Item {
                    id: footerRow
                    x: root.sidePadding
                    y: 12
                    width: table.width - 2 * root.sidePadding
                    height: Math.max(totalLabelCell.height, totalTextCell.height)
                    Cell {
                        id: totalLabelCell
                        objectName: "materialListTotalLabel"
                        width: Math.min(naturalWidth, footerRow.width * 0.6)
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.totalLabel
                        color: root.colors.textSecondary
                        font.pixelSize: 14
                        font.weight: Font.Medium
                    }
                    Cell {
                        id: totalTextCell
                        objectName: "materialListTotalText"
                        trailing: true
                        width: footerRow.width - totalLabelCell.width - root.columnGap
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.totalText
                        color: root.colors.textPrimary
                        font.pixelSize: 15
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }
}
