import QtQuick
import QtQuick.Layouts
import Quorvalin

// Every form of the button family on the page colour, for screenshots:
//   scripts/screenshot --page tests/preview/buttons/ButtonsLight.qml --size 720x820
Rectangle {
    id: page

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    color: AppSurfaceColors.scaffold(dark)

    component Caption: Text {
        color: page.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }

    function noop() {}

    // Opened once the page is in its window.
    Timer { interval: 300; running: true; onTriggered: openMenu.toggle() }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 32

        ColumnLayout {
            Layout.preferredWidth: 300
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Caption { text: "Primary" }
            AppPrimaryButton { isDark: page.dark; text: "Teklifi kaydet"; iconGlyph: AppIcons.check; pressAction: page.noop }
            Caption { text: "Primary, disabled (no action)" }
            AppPrimaryButton { isDark: page.dark; text: "Save offer"; iconGlyph: AppIcons.check }
            Caption { text: "Primary, loading" }
            AppLoadingPrimaryButton { isDark: page.dark; text: "Save offer"; loading: true; pressAction: page.noop }
            Caption { text: "Primary, long label" }
            AppPrimaryButton {
                isDark: page.dark
                pressAction: page.noop
                text: "İŞLEM ONAYI: Sipariş revizyonunu oluştur ve tüm üretim belgelerini yeniden hazırla"
            }
            Caption { text: "Primary expanded" }
            AppPrimaryButtonExpanded { isDark: page.dark; text: "Continue"; pressAction: page.noop }
            Caption { text: "Destructive" }
            AppDestructiveSecondaryButton { isDark: page.dark; text: "Delete order"; iconGlyph: AppIcons.clear; pressAction: page.noop }
            Caption { text: "Destructive, disabled / loading" }
            AppDestructiveSecondaryButton { isDark: page.dark; text: "Delete order" }
            AppLoadingDestructiveSecondaryButton { isDark: page.dark; text: "Delete order"; loading: true; pressAction: page.noop }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Caption { text: "Outline, expanded" }
            AppSecondaryButton { isDark: page.dark; expand: true; text: "Copy"; iconGlyph: AppIcons.copy; pressAction: page.noop }
            Caption { text: "Outline, disabled" }
            AppSecondaryButtonExpanded { isDark: page.dark; text: "Copy" }
            Caption { text: "Outline, loading" }
            AppLoadingSecondaryButton { isDark: page.dark; text: "Retry"; loading: true; pressAction: page.noop }
            Caption { text: "Outline, content width: 44 and compact 36" }
            RowLayout {
                spacing: 10
                AppSecondaryButton { isDark: page.dark; text: "Filter"; pressAction: page.noop }
                AppSecondaryButton { isDark: page.dark; text: "Compact"; controlHeight: 36; iconGlyph: AppIcons.chevronDown; pressAction: page.noop }
            }
            Caption { text: "Icon popup menu: icon, short text, open" }
            RowLayout {
                spacing: 10
                AppIconPopupMenuButton { isDark: page.dark; tooltipText: "Sort"; iconGlyph: AppIcons.chevronDown; options: ["a", "b"] }
                AppIconPopupMenuButton { isDark: page.dark; tooltipText: "Currency"; shortText: "EUR"; options: ["EUR", "USD"] }
                AppIconPopupMenuButton {
                    id: openMenu
                    isDark: page.dark
                    tooltipText: "Sort"
                    iconGlyph: AppIcons.navReports
                    options: ["Newest first", "Oldest first", "Total"]
                    selectedOption: "Oldest first"
                }
            }
            Caption { text: "Spinners 16 / 24 / 32"; Layout.topMargin: 150 }
            RowLayout {
                spacing: 16
                AppCircularProgress { size: 16; color: page.colors.textPrimary }
                AppCircularProgress { size: 24; color: page.colors.accent }
                AppCircularProgress { size: 32; color: page.colors.danger }
            }
        }
    }
}
