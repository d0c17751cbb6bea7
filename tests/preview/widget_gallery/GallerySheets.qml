import QtQuick
import QtQuick.Layouts
import Quorvalin

// The sheets and dialogs, each shown open over the gallery page: `form` chooses the panel
// (the GallerySheets<Form>.qml sections set it). The window's shape decides the sheet's form:
// 1280x800 gives side sheets and dialogs, 420x860 bottom sheets.
//   "" a form sheet frame with actions and a delete; "Choices" a list of outlined rows;
//   "Dialog" the kit dialog opened from inside a sheet; "Confirm" / "ConfirmPrimary" the kit
//   confirmation, destructive and not; "Mosaro" the Mosaro presentation; "MosaroConfirm" the
//   Mosaro confirmation.
Item {
    id: gallery

    property bool dark: false
    property string form: ""
    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: 400

    Component {
        id: formSheet
        AppFormSheetFrame {
            title: "Save as template"
            actions: [
                AppPrimaryButton { isDark: gallery.dark; text: "Save"; iconGlyph: AppIcons.check; pressAction: () => {} },
                AppSecondaryButton { isDark: gallery.dark; expand: true; text: "Cancel"; pressAction: () => {} }
            ]
            extraButton: AppDestructiveSecondaryButton { isDark: gallery.dark; text: "Delete template"; iconGlyph: AppIcons.trash; pressAction: () => {} }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Template name"
                hint: "e.g. 3 x 2 x 2 galvanised"
                text: "Rooftop tank, 24 m³"
            }
        }
    }
    component ChoiceRows: ColumnLayout {
        id: rows
        property bool dark: false
        readonly property var kit: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
        spacing: 8
        Repeater {
            model: ["Galvanised steel", "Stainless steel", "Official project"]
            AppSheetOutlinedTapRow {
                id: choiceRow
                required property string modelData
                tapAction: () => {}
                Text {
                    Layout.fillWidth: true
                    text: choiceRow.modelData
                    color: rows.kit.colors.foreground
                    font: rows.kit.typography.sm.font
                }
                AppFontIcon {
                    glyph: AppIcons.chevronRight
                    size: 18
                    color: rows.kit.colors.mutedForeground
                }
            }
        }
    }
    Component {
        id: choicesSheet
        AppFormSheetFrame {
            title: "Material"
            ChoiceRows { Layout.fillWidth: true; dark: gallery.dark }
        }
    }
    Component {
        id: choicesDialog
        ColumnLayout {
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: "Material"
                font: (gallery.dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light).typography.lg.font
                color: (gallery.dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light).colors.foreground
            }
            ChoiceRows { Layout.fillWidth: true; dark: gallery.dark }
        }
    }
    Component {
        id: mosaroContent
        ColumnLayout {
            spacing: 12
            Text {
                Layout.fillWidth: true
                text: "Filter orders"
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
                color: gallery.colors.textPrimary
            }
            Text {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: "Show only the orders that wait for approval or are in production this week."
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
                color: gallery.colors.textMuted
            }
            AppSwitchRow { Layout.fillWidth: true; isDark: gallery.dark; title: "Waiting for approval"; value: true }
            AppSwitchRow { Layout.fillWidth: true; isDark: gallery.dark; title: "In production"; value: false }
        }
    }

    Text {
        x: 24
        y: 24
        text: "Sheets: " + (gallery.form.length > 0 ? gallery.form : "form sheet")
        color: gallery.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 22
        font.weight: Font.Bold
    }
    Rectangle {
        x: 24
        y: 72
        width: Math.min(gallery.width - 48, 480)
        height: 200
        radius: 18
        color: gallery.colors.card
        Text {
            anchors.centerIn: parent
            text: "The page under the panel"
            color: gallery.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
    }

    Timer {
        // After the page has its window.
        interval: 1
        running: true
        onTriggered: gallery.open()
    }

    function open() {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        switch (form) {
        case "Choices":
            AppFormSheet.show(choicesSheet, gallery)
            break
        case "Dialog": {
            const sheet = AppFormSheet.show(formSheet, gallery)
            const field = sheet.popup.content
            AppPopupRoute.showAppPopupAwareSheet(field, choicesDialog, choicesSheet)
            break
        }
        case "Confirm":
            AppPopupRoute.showAppActionConfirmSheet(AppIcons.trash, "delete_user", gallery, "delete_user",
                                                    { confirmText: "The user loses access to the company and its records." })
            break
        case "ConfirmPrimary":
            AppPopupRoute.showAppActionConfirmSheet(AppIcons.check, "confirm", gallery, "confirm",
                                                    { confirmKey: "cancel", confirmText: "Approve the order and start production?", destructive: false })
            break
        case "Mosaro":
            MosaroModalPresentation.show(mosaroContent, gallery, dark)
            break
        case "MosaroConfirm":
            AppPopupRoute.showMosaroActionConfirmSheet("delete_user", "delete_user_confirm", gallery, dark, "delete_user")
            break
        default:
            AppFormSheet.show(formSheet, gallery)
        }
    }
}
