import QtQuick
import QtQuick.Layouts
import Quorvalin
import QuorvalinPreview

// The discount request screens: the status chips, the pending banner as the assigned manager,
// as the requester and while busy, and the history of three resolved requests. Two columns when
// there is room. The sheets are GalleryDiscountRequestsCreate, ...NoManager, ...Loading and
// ...Reject.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var theme: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property bool twoColumns: grid.width >= 840
    readonly property var names: ({ u1: "Selin Karaca", boss: "Hakan Akyol" })
    readonly property string longReason: "Müşteri rakip firmadan %8 daha düşük teklif aldı; yıllık anlaşma için ek indirim gerekiyor."

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: parent.width - 48
        columns: gallery.twoColumns ? 2 : 1
        columnSpacing: 24
        rowSpacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Caption { text: "Status chips: pending, accepted, rejected" }
            Row {
                spacing: 8
                OfferListDiscountRequestBadge { isDark: gallery.dark; status: 0 }
                OfferListDiscountRequestBadge { isDark: gallery.dark; status: 1 }
                OfferListDiscountRequestBadge { isDark: gallery.dark; status: 2 }
            }
            Caption { text: "Pending banner, assigned manager" }
            DiscountRequestPendingBanner {
                Layout.fillWidth: true
                isDark: gallery.dark
                request: PreviewFixtures.discountRequest("pending", 12, gallery.longReason, "")
                requesterName: "Selin Karaca"
                managerName: "Hakan Akyol"
                canFulfill: true
                canReject: true
                fulfillAction: () => {}
                rejectAction: () => {}
            }
            Caption { text: "Pending banner, requester" }
            DiscountRequestPendingBanner {
                Layout.fillWidth: true
                isDark: gallery.dark
                request: PreviewFixtures.discountRequest("pending", 12, "Rakip teklif", "")
                requesterName: "Selin Karaca"
                managerName: "Hakan Akyol"
                canCancel: true
                cancelAction: () => {}
            }
            Caption { text: "Pending banner, busy" }
            DiscountRequestPendingBanner {
                Layout.fillWidth: true
                isDark: gallery.dark
                request: PreviewFixtures.discountRequest("pending", 12, "Rakip teklif", "")
                requesterName: "Selin Karaca"
                managerName: "Hakan Akyol"
                canFulfill: true
                canReject: true
                isBusy: true
                fulfillAction: () => {}
                rejectAction: () => {}
            }
            Caption { text: "Pending banner, no actions" }
            DiscountRequestPendingBanner {
                Layout.fillWidth: true
                isDark: gallery.dark
                request: PreviewFixtures.discountRequest("pending", 12, "Rakip teklif", "")
                requesterName: "Selin Karaca"
                managerName: "Hakan Akyol"
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Caption { text: "History of three resolved requests" }
            DiscountRequestHistorySection {
                Layout.fillWidth: true
                isDark: gallery.dark
                requests: [PreviewFixtures.discountRequest("rejected", 10, "Yıllık anlaşma", "Marj bu hacimde yetersiz."),
                           PreviewFixtures.discountRequest("completed", 6, gallery.longReason, ""),
                           PreviewFixtures.discountRequest("rejected", 2, "", "")]
                nameResolver: id => gallery.names[id] || ""
            }
            Caption { text: "History of one request" }
            DiscountRequestHistorySection {
                Layout.fillWidth: true
                isDark: gallery.dark
                requests: [PreviewFixtures.discountRequest("completed", 6, "Rakip teklif", "")]
                nameResolver: id => gallery.names[id] || ""
            }
        }
    }
}
