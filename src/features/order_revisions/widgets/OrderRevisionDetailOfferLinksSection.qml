import QtQuick
import Quorvalin

// The revision's offers as links: the title, then one row per offer (the baseline first) with
// its label and offer number. A tap opens that offer. Without links it draws nothing.
Column {
    id: section

    property bool isDark: false
    // [{ kind, labelKey, subtitle }].
    property var links: []
    // function(kind).
    property var openAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var decoration: AppUiColorConstants.cardDecoration(isDark, false)

    objectName: "orderRevisionDetailOfferLinks"
    visible: links.length > 0
    height: visible ? implicitHeight : 0

    OfferDetailSectionTitle {
        width: section.width
        isDark: section.isDark
        titleKey: "order_revision_section_offer"
        topPadding: 0
    }
    Rectangle {
        width: section.width
        height: rows.implicitHeight
        radius: 18
        color: section.decoration.color
        clip: true

        Column {
            id: rows
            width: parent.width

            Repeater {
                model: section.links

                delegate: Item {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "orderRevisionOfferLink_" + modelData.kind
                    width: rows.width
                    implicitHeight: Math.max(60, texts.implicitHeight + 20)
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: title.text
                    Accessible.onPressAction: row.open()
                    Keys.onReturnPressed: row.open()
                    Keys.onSpacePressed: row.open()

                    function open() {
                        if (typeof section.openAction === "function")
                            section.openAction(modelData.kind)
                    }

                    AppFocusOutline {
                        isDark: section.isDark
                    }
                    AppItemRipple {
                        anchors.fill: parent
                        isDark: section.isDark
                    }
                    Rectangle {
                        visible: row.index > 0
                        x: 52
                        width: parent.width - 52
                        height: 1
                        color: section.colors.divider
                    }
                    AppFontIcon {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: AppIcons.navOffers
                        size: 22
                        color: section.colors.accent
                    }
                    Column {
                        id: texts
                        x: 52
                        width: parent.width - 52 - 40
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            id: title
                            width: parent.width
                            text: LabelTranslation.translate(row.modelData.labelKey)
                            elide: Text.ElideRight
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: section.colors.textPrimary
                        }
                        Text {
                            width: parent.width
                            visible: text.length > 0
                            text: row.modelData.subtitle
                            elide: Text.ElideRight
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 13
                            color: section.colors.textSecondary
                        }
                    }
                    AppFontIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: AppIcons.chevronRight
                        size: 20
                        color: section.colors.textSecondary
                    }
                    TapHandler {
                        onTapped: row.open()
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }
}
