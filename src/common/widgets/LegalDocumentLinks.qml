import QtQuick
import QtQuick.Templates as T
import Quorvalin

// Links to the terms of use, the privacy policy and the support page, in that order: a centred
// row of small text buttons (Compact: sign-in and sign-up pages) or a framed shortcut group
// (Stacked: about page). A page that cannot be opened gives an alert snack bar.
Item {
    id: root

    property bool isDark: false
    property int layout: LegalDocumentLinksLayout.Compact

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var documents: LegalDocumentLinkOpener.documentOrder()

    implicitWidth: layout === LegalDocumentLinksLayout.Compact ? compact.implicitWidth : 320
    implicitHeight: layout === LegalDocumentLinksLayout.Compact ? compact.implicitHeight : stacked.implicitHeight

    function _open(link, document) {
        LegalDocumentLinkOpener.open(link, document)
    }

    Flow {
        id: compact
        visible: root.layout === LegalDocumentLinksLayout.Compact
        // Centred: as wide as its links, within the width given.
        readonly property real linksWidth: {
            let total = 0
            for (let i = 0; i < compactLinks.count; ++i)
                total += (i > 0 ? spacing : 0) + (compactLinks.itemAt(i) ? compactLinks.itemAt(i).implicitWidth : 0)
            return total
        }
        width: Math.min(root.width > 0 ? root.width : linksWidth, linksWidth)
        x: Math.max(0, (root.width - width) / 2)
        spacing: 4

        Repeater {
            id: compactLinks
            model: root.documents

            T.Button {
                id: link
                objectName: "legalLink"
                text: LabelTranslation.translate(LegalDocumentLinkOpener.labelKey(modelData))
                padding: 10
                implicitWidth: Math.ceil(linkText.implicitWidth) + leftPadding + rightPadding
                implicitHeight: Math.max(44, linkText.implicitHeight + topPadding + bottomPadding)
                hoverEnabled: true
                onClicked: root._open(link, modelData)

                background: Rectangle {
                    radius: root.kit.buttonRadius
                    color: link.hovered || link.down ? root.kit.colors.muted : "transparent"

                    AppFocusOutline {
                        focusItem: link
                        isDark: root.isDark
                        targetRadius: parent.radius
                    }
                }
                contentItem: Text {
                    id: linkText
                    text: link.text
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: AppUiColorConstants.actionBg(root.isDark)
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }

    AppShortcutGroup {
        id: stacked
        visible: root.layout === LegalDocumentLinksLayout.Stacked
        width: root.width
        isDark: root.isDark
        framed: true

        Repeater {
            model: root.layout === LegalDocumentLinksLayout.Stacked ? root.documents : []

            Item {
                id: row
                objectName: "legalLink"
                property int groupPosition: AppItemRippleGeometry.NotInGroup
                readonly property string label: LabelTranslation.translate(LegalDocumentLinkOpener.labelKey(modelData))
                width: stacked.width
                implicitHeight: Math.max(44, rowLabel.implicitHeight + 28)
                Accessible.role: Accessible.Button
                Accessible.name: label
                Accessible.onPressAction: root._open(row, modelData)

                AppItemRipple {
                    anchors.fill: parent
                    isDark: root.isDark
                    groupPosition: row.groupPosition
                }
                Text {
                    id: rowLabel
                    x: 16
                    width: parent.width - 32 - 18 - 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.label
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 14
                    font.weight: Font.Medium
                    color: root.kit.colors.foreground
                }
                AppFontIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: AppIcons.chevronRight
                    size: 18
                    color: root.kit.colors.mutedForeground
                }
                TapHandler { onTapped: root._open(row, modelData) }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
