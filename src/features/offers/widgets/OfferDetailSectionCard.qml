import QtQuick
import Quorvalin

// A titled card of label/value rows (OfferDetailInfoRow values, or objects with label, value,
// isEmphasized, isSelectable and dialNumber). Every row uses one label column, as wide as the
// widest label, so the values line up; rows are divided by a line indented 16 from the start.
// Without rows it draws nothing and takes no room.
Column {
    id: root

    property bool isDark: false
    property string titleKey
    property bool useTitleCase: false
    // Not above 0: 10.
    property real titleFontSize: 0
    // The title in the section-label style of Mosaro pages instead of the title style.
    property bool useSectionLabelStyle: false
    // { left, top, right, bottom }, or null for 8, 18, 8, 8.
    property var titlePadding: null
    property var rows: []

    readonly property int rowCount: rows ? rows.length : 0
    readonly property var decoration: AppUiColorConstants.cardDecoration(isDark, false)
    readonly property int labelWidth: OfferDetailSectionCardRules.resolveLabelWidth(labelsOf(rows),
                                                                                       AppUiTypographyConstants.platformFontFamily)

    function labelsOf(list) {
        const labels = []
        for (let i = 0; list && i < list.length; ++i)
            labels.push(list[i] && list[i].label !== undefined ? String(list[i].label) : "")
        return labels
    }

    objectName: "offerDetailSectionCard"
    visible: rowCount > 0
    height: rowCount > 0 ? implicitHeight : 0

    OfferDetailSectionTitle {
        objectName: "offerDetailSectionCardTitle"
        width: root.width
        isDark: root.isDark
        titleKey: root.titleKey
        useTitleCase: root.useTitleCase
        titleFontSize: root.titleFontSize
        textStyle: root.useSectionLabelStyle ? MosaroSectionLabelStyle.textStyle(root.isDark) : null
        leftPadding: root.titlePadding ? root.titlePadding.left : 8
        topPadding: root.titlePadding ? root.titlePadding.top : 18
        rightPadding: root.titlePadding ? root.titlePadding.right : 8
        bottomPadding: root.titlePadding ? root.titlePadding.bottom : 8
    }

    Rectangle {
        objectName: "offerDetailSectionCardSurface"
        width: root.width
        height: rowColumn.implicitHeight
        radius: 18
        color: root.decoration.color
        clip: true

        Column {
            id: rowColumn
            width: parent.width

            Repeater {
                model: root.rows

                delegate: Column {
                    id: rowItem

                    required property var modelData
                    required property int index

                    width: rowColumn.width

                    Rectangle {
                        objectName: "offerDetailSectionCardDivider"
                        visible: rowItem.index > 0
                        x: rowItem.LayoutMirroring.enabled ? 0 : 16
                        width: Math.max(0, rowItem.width - 16)
                        height: visible ? 1 : 0
                        color: AppUiColorConstants.groupedListDivider(root.isDark)
                    }
                    OfferDetailInfoRowWidget {
                        width: rowItem.width
                        height: implicitHeight
                        isDark: root.isDark
                        row: rowItem.modelData
                        labelWidth: root.labelWidth
                        isFirst: rowItem.index === 0
                        isLast: rowItem.index === root.rowCount - 1
                    }
                }
            }
        }
    }
}
