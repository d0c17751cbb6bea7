import QtQuick
import Quorvalin

// Review page for emoji in typed text: a customer name with an emoji in a text field and as
// plain text in the interface font, which falls back to the colour emoji font.
//   scripts/screenshot --page tests/preview/pages/EmojiTextPreview.qml --size 390x844 -- dark=true
Rectangle {
    id: page

    property bool dark: false

    color: AppSurfaceColors.scaffold(dark)

    Column {
        x: 24
        y: 24
        width: Math.min(page.width - 48, 420)
        spacing: 16

        AppLabeledTextField {
            width: parent.width
            isDark: page.dark
            label: LabelTranslation.translate("create_offer_customer_title")
            text: "Ali \u{1F600} Kaya"
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 18
            color: AppUiColorConstants.textPrimary(page.dark)
            text: "Ali \u{1F600} Kaya · Su Deposu \u{1F4A7} \u{1F44D}"
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            font.family: "Inter"
            font.pixelSize: 16
            color: AppUiColorConstants.textMuted(page.dark)
            text: "Inter: \u{1F600} \u{1F1F9}\u{1F1F7} \u2764\uFE0F"
        }
    }
}
