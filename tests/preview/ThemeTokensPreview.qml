import QtQuick
import Quorvalin

// Fixture page for the colour tokens, type scale and kit controls (scripts/screenshot --page).
Rectangle {
    id: page

    property bool isDark: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var tokenNames: ["scaffold", "card", "surfaceMuted", "surfaceSubtle", "border", "borderStrong",
        "textPrimary", "textSecondary", "textMuted", "textHint", "accent", "accentSoft", "success", "switchTrackOn",
        "successText", "successSoft", "warning", "warningText", "warningSoft", "violet", "violetSoft", "danger",
        "dangerSoft", "dangerStrong", "scrim", "railSurface", "sheetSurface", "dialogSurface", "outline", "divider"]

    color: AppSurfaceColors.pageDecoration(isDark).color
    Component.onCompleted: AppSettings.locale = Qt.locale("tr_TR")

    Column {
        x: 24
        y: 16
        spacing: 12

        QuorvalinKitHeader {
            width: 560
            isDark: page.isDark
            title: LabelTranslation.translate("settings_title") + " · " + page.kit.label
            leading: QuorvalinKitHeaderAction.Back { isDark: page.isDark }
        }

        Grid {
            columns: 6
            spacing: 6
            Repeater {
                model: page.tokenNames
                Rectangle {
                    width: 118
                    height: 40
                    radius: 10
                    color: page.tokens[modelData]
                    border.width: 0.5
                    border.color: AppUiColorConstants.cardBorderSide(page.isDark).color
                    Text {
                        anchors.centerIn: parent
                        text: modelData
                        font.pixelSize: 11
                        color: Qt.colorEqual(parent.color, page.tokens.textPrimary) || modelData === "accent" || modelData === "danger"
                               || modelData === "success" || modelData === "violet" || modelData === "dangerStrong"
                               || modelData === "warning" || modelData === "switchTrackOn" || modelData === "textSecondary"
                               || modelData === "textMuted" || modelData === "successText" || modelData === "warningText"
                               ? page.tokens.card : page.tokens.textPrimary
                    }
                }
            }
        }

        Row {
            spacing: 16
            Rectangle {
                readonly property var decoration: AppUiColorConstants.cardDecoration(page.isDark)
                width: 300
                height: 220
                radius: decoration.radius
                color: decoration.color
                border.width: decoration.borderWidth
                border.color: decoration.borderColor
                Column {
                    x: 16
                    y: 12
                    spacing: 4
                    Text { text: "xs3 8"; font: page.kit.typography.xs3.font; color: page.kit.typography.xs3.color }
                    Text { text: "xs 12 " + LabelTranslation.translateUpper("accessibility_font_label"); font: page.kit.typography.xs.font; color: page.kit.typography.xs.color }
                    Text { text: "sm 14 " + LabelTranslation.translate("accessibility_font_label"); font: page.kit.typography.sm.font; color: page.kit.typography.sm.color }
                    Text { text: "md 16 " + LocaleNumberHelper.format(AppSettings.numberLangCode, 1234567.5); font: page.kit.typography.md.font; color: page.kit.typography.md.color }
                    Text { text: "xl 20 " + CurrencyFormatter.format(98765.4) + " TL"; font: page.kit.typography.xl.font; color: page.kit.typography.xl.color }
                    Text { text: "xl3 30 İıŞğ"; font: page.kit.typography.xl3.font; color: page.kit.typography.xl3.color }
                    Text {
                        text: LabelTranslation.translate("settings_title")
                        font: AppUiTypographyConstants.buttonLabel.font
                        color: AppUiColorConstants.navInactiveFg(page.isDark)
                    }
                }
            }
            Column {
                spacing: 10
                QuorvalinKitTextField { width: 260; isDark: page.isDark; placeholderText: "Hint text" }
                QuorvalinKitTextField { width: 260; isDark: page.isDark; text: "Typed value" }
                QuorvalinKitTextField { width: 260; isDark: page.isDark; text: "Error"; hasError: true }
                QuorvalinKitTextField { width: 260; isDark: page.isDark; text: "Disabled"; enabled: false }
            }
            Rectangle {
                readonly property var group: page.kit.itemStyle.groupDecoration
                width: 220
                height: 3 * 44 + 2
                radius: group.radius
                color: group.color
                clip: true
                Column {
                    width: parent.width
                    QuorvalinKitItem { width: parent.width; isDark: page.isDark; text: "Plain item" }
                    Rectangle { width: parent.width; height: 1; color: page.kit.itemStyle.groupDividerColor }
                    QuorvalinKitItem { width: parent.width; isDark: page.isDark; text: "Selected item"; selected: true }
                    Rectangle { width: parent.width; height: 1; color: page.kit.itemStyle.groupDividerColor }
                    QuorvalinKitItem { width: parent.width; isDark: page.isDark; text: "Another item" }
                }
            }
        }

        Row {
            spacing: 12
            Rectangle { width: 120; height: 36; radius: 14; color: AppUiColorConstants.primaryButtonDisabledBg(page.isDark)
                Text { anchors.centerIn: parent; text: "Disabled"; color: AppUiColorConstants.primaryButtonDisabledFg(page.isDark) } }
            Rectangle { width: 120; height: 36; radius: 14; color: AppUiColorConstants.actionBg(page.isDark)
                Text { anchors.centerIn: parent; text: "Action"; color: "white" } }
            Rectangle { width: 120; height: 36; radius: SkeletonConstants.tallBlockBorderRadius(36); color: SkeletonConstants.highlightFill(page.isDark) }
            Rectangle { width: 36; height: 36; radius: 18; color: page.tokens.card
                border.width: 1; border.color: ScrollToTopConstants.halo(page.isDark)[0].color }
        }
    }
}
