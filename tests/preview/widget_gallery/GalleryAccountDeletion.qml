import QtQuick
import QtQuick.Layouts
import Quorvalin

// Account deletion: the settings tile idle and working, and each dialog shown open over the
// page: `dialog` chooses it (the GalleryAccountDeletion<Dialog>.qml sections set it).
//   "" the tiles only; "Personal" a member's impact dialog; "Tenant" the organisation with three
//   other members; "Sole" the organisation of its sole owner; "Password" the password dialog
//   after an empty submit, its error shown.
Item {
    id: gallery

    property bool dark: false
    property string dialog: ""
    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: Math.min(gallery.width - 48, 480)
        spacing: 12

        Text {
            text: "Account deletion" + (gallery.dialog.length > 0 ? ": " + gallery.dialog : "")
            color: gallery.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 22
            font.weight: Font.Bold
        }
        Text {
            text: "Settings tile, idle"
            color: gallery.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
        SettingsDeleteAccountButton {
            Layout.fillWidth: true
            isDark: gallery.dark
            member: ({ id: "u1", name: "Ayşe Demir", email: "ayse@example.com", isRoot: false })
        }
        Text {
            text: "Settings tile, working"
            color: gallery.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
        SettingsDeleteAccountButton {
            Layout.fillWidth: true
            isDark: gallery.dark
            busy: true
        }
    }

    Timer {
        // After the page has its window.
        interval: 1
        running: true
        onTriggered: gallery.open()
    }
    Timer {
        id: submitEmpty
        property var presentation: null
        interval: 300
        onTriggered: presentation.popup.content.submit()
    }

    function open() {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        switch (dialog) {
        case "Personal":
            AccountDeletionDialogs.showAccountDeletionPersonalImpactSheet(gallery)
            break
        case "Tenant":
            AccountDeletionDialogs.showAccountDeletionTenantImpactSheet(gallery, 3)
            break
        case "Sole":
            AccountDeletionDialogs.showAccountDeletionTenantImpactSheet(gallery, 0)
            break
        case "Password":
            submitEmpty.presentation = AccountDeletionDialogs.showAccountDeletionConfirmSheet(gallery)
            submitEmpty.start()
            break
        }
    }
}
