import QtQuick
import Quorvalin

// A titled group of label/value rows of a detail page (OfferDetailInfoRow values, or objects
// with label, value and dialNumber). Without rows it takes no room at all. A row whose number
// can be dialled shows its value in the accent colour with the phone glyph and dials on tap; a
// total (isEmphasized) shows it larger in the accent colour.
Column {
    id: section

    property bool isDark: false
    property string titleKey
    property var rows: []

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property int rowCount: rows ? rows.length : 0

    visible: rowCount > 0
    height: rowCount > 0 ? implicitHeight : 0

    MosaroSectionLabel {
        width: section.width
        isDark: section.isDark
        text: LabelTranslation.translate(section.titleKey)
    }
    MosaroSettingsGroup {
        width: section.width
        isDark: section.isDark

        Repeater {
            model: section.rows

            delegate: Item {
                id: rowItem

                required property var modelData
                required property int index
                readonly property string dialNumber: modelData.dialNumber ? modelData.dialNumber : ""
                readonly property bool dialable: dialNumber.length > 0 && ContactPhoneDialService.canDial(dialNumber)
                readonly property bool first: index === 0
                readonly property bool last: index === section.rowCount - 1

                objectName: "detailRow"
                width: section.width
                implicitHeight: divider.height + keyValue.implicitHeight
                Accessible.role: dialable ? Accessible.Button : Accessible.StaticText
                Accessible.name: modelData.label + " " + modelData.value

                function launchDialer() {
                    if (dialable)
                        ContactPhoneDialService.launchDialer(rowItem, dialNumber)
                }

                Rectangle {
                    id: divider
                    objectName: "detailRowDivider"
                    x: rowItem.LayoutMirroring.enabled ? 0 : 16
                    width: Math.max(0, rowItem.width - 16)
                    height: rowItem.first ? 0 : 1
                    visible: !rowItem.first
                    color: section.colors.divider
                }
                MosaroKeyValueRow {
                    id: keyValue
                    y: divider.height
                    width: rowItem.width
                    isDark: section.isDark
                    label: rowItem.modelData.label
                    value: rowItem.modelData.value
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 8 + (rowItem.first ? 4 : 0)
                    bottomPadding: 8 + (rowItem.last ? 4 : 0)
                    minimumHeight: 40 + (rowItem.first ? 4 : 0) + (rowItem.last ? 4 : 0)
                    valueColor: rowItem.dialable || rowItem.modelData.isEmphasized === true ? section.colors.accent : section.colors.textPrimary
                    valueSize: rowItem.modelData.isEmphasized === true ? 17 : 15
                    dialIcon: rowItem.dialable ? dialIconComponent : null
                }
                HoverHandler {
                    enabled: rowItem.dialable
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    objectName: "detailRowTap"
                    enabled: rowItem.dialable
                    onTapped: rowItem.launchDialer()
                }
            }
        }
    }

    Component {
        id: dialIconComponent
        ContactPhoneDialIcon { color: section.colors.accent }
    }
}
