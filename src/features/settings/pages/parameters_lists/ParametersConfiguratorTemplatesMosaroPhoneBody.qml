import QtQuick
import Quorvalin

// The templates list: the introduction, then a spinner while loading, the load error, the empty
// note, or one tile per template in volume order; a tile's tap asks to delete it.
Flickable {
    id: body

    property bool isDark: false
    property string lang: "en"
    property real topInset: 0
    // function(id).
    property var deleteAction: null
    // function(entry, lang): the tile's text.
    property var entryText: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property bool loading: ConfiguratorTemplateController.isLoading
    readonly property bool failed: !loading && ConfiguratorTemplateController.hasError
    readonly property var entries: ConfiguratorTemplateController.sortedEntries
    readonly property bool empty: !loading && !failed && entries.length === 0

    objectName: "configuratorTemplatesBody"
    contentWidth: width
    contentHeight: column.implicitHeight + topInset + 20 + 32
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Column {
        id: column
        y: body.topInset + 20
        width: body.width
        spacing: 12

        SettingsMosaroIntroText {
            width: parent.width
            isDark: body.isDark
            text: LabelTranslation.translate("configurator_templates_pick_subtitle")
        }
        Item {
            width: parent.width
            height: 48
            visible: body.loading

            AppCircularProgress {
                objectName: "configuratorTemplatesLoading"
                anchors.centerIn: parent
                size: 20
                strokeWidth: 2
                color: body.tokens.accent
            }
        }
        Text {
            objectName: "configuratorTemplatesError"
            width: parent.width
            visible: body.failed
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: LabelTranslation.translate("configurator_templates_load_error")
            color: body.tokens.danger
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
        Text {
            objectName: "configuratorTemplatesEmpty"
            width: parent.width
            visible: body.empty
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            text: LabelTranslation.translate("configurator_templates_empty")
            color: body.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
        Repeater {
            model: body.loading || body.failed ? [] : body.entries

            MosaroListTile {
                id: tile

                required property var modelData

                objectName: "configuratorTemplateTile_" + modelData.id
                width: column.width
                isDark: body.isDark
                tapAction: () => {
                    if (typeof body.deleteAction === "function")
                        body.deleteAction(tile.modelData.id)
                }

                Item {
                    width: parent.width
                    implicitHeight: Math.max(icon.implicitHeight, label.implicitHeight)

                    MosaroParametersListIcon {
                        id: icon
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        isDark: body.isDark
                    }
                    Text {
                        id: label
                        objectName: "configuratorTemplateText"
                        anchors.left: icon.right
                        anchors.leftMargin: 12
                        anchors.right: chevron.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.Wrap
                        text: typeof body.entryText === "function" ? body.entryText(tile.modelData, body.lang) : ""
                        color: body.tokens.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 14
                        font.weight: Font.Bold
                    }
                    AppFontIcon {
                        id: chevron
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: tile.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
                        size: 18
                        color: body.tokens.textHint
                    }
                }
            }
        }
    }
}
