import QtQuick
import Quorvalin

// The order detail's revision history and request button, on the detail page's background.
Rectangle {
    id: gallery

    property bool dark: false

    implicitHeight: 520
    color: MosaroColorTokens.resolve(dark).scaffold

    Column {
        x: 16
        y: 8
        width: Math.min(gallery.width - 32, 520)
        spacing: 12

        OrderDetailRevisionHistorySection {
            width: parent.width
            isDark: gallery.dark
            revisions: [
                { revisionNumber: 1, revisionOfferNumber: "T-1042-R1", status: "approved" },
                { revisionNumber: 2, revisionOfferNumber: "", status: "rejected" },
                { revisionNumber: 3, revisionOfferNumber: "T-1042-R3", status: "pendingCustomerApproval" }
            ].map(row => ({ title: OrderRevisionHistoryDisplay.titleOf(row), subtitle: OrderRevisionHistoryDisplay.subtitleOf(row) }))
            openAction: index => {}
        }
        OrderRevisionRequestButton {
            width: parent.width
            isDark: gallery.dark
            pressAction: () => {}
        }
        OrderRevisionRequestButton {
            width: parent.width
            isDark: gallery.dark
            busy: true
            pressAction: () => {}
        }
    }
    Component.onCompleted: AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
}
