import QtQuick
import Quorvalin

// The volume pricing page's body: the intro, one tile per tier (or the required text), then Add,
// offered while the list holds fewer than ten tiers. It follows the controller's tier list.
Flickable {
    id: body

    property ParametersVolumePricingPageState pageState: null
    property bool isDark: false
    // The number language of every number shown.
    property string lang: "en"
    property real topInset: 0
    // function(): opens the sheet to add a tier.
    property var addAction: null
    // function(index): opens the sheet of the tier at index.
    property var editAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var controller: pageState ? pageState.controller : null

    objectName: "volumePricingBody"
    contentWidth: width
    contentHeight: column.implicitHeight + topInset + 20 + 32
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Column {
        id: column
        y: body.topInset + 20
        width: body.width
        spacing: 8

        SettingsMosaroIntroText {
            width: parent.width
            bottomPadding: 4
            isDark: body.isDark
            text: LabelTranslation.translate("volume_pricing_tier_base_hint")
        }
        Text {
            objectName: "volumePricingRequired"
            width: parent.width
            visible: body.controller !== null && body.controller.volumePricingTierCount === 0
            text: LabelTranslation.translate("volume_pricing_tiers_required")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: body.colors.textHint
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
        Repeater {
            model: body.controller ? body.controller.tempVolumePricingTiers : null

            delegate: ParametersVolumePricingMosaroTierTile {
                required property int index

                objectName: "volumePricingTierTile_" + index
                width: column.width
                isDark: body.isDark
                title: body.pageState.tileTitle(index, body.lang, AppSettings.locale.name)
                subtitle: body.pageState.tileSubtitle(index, body.lang, AppSettings.locale.name)
                tapAction: () => {
                    if (typeof body.editAction === "function")
                        body.editAction(index)
                }
            }
        }
        ParametersAddButton {
            objectName: "volumePricingAdd"
            width: parent.width
            label: LabelTranslation.translate("add_volume_pricing_tier")
            pressAction: body.pageState && body.pageState.canAdd && typeof body.addAction === "function" ? () => body.addAction() : null
        }
    }
}
