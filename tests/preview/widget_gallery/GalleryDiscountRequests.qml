import QtQuick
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
    readonly property bool twoColumns: frame.width >= 840
    readonly property real columnWidth: twoColumns ? (frame.width - 24) / 2 : frame.width
    readonly property var names: ({ u1: "Selin Karaca", boss: "Hakan Akyol" })
    readonly property string longReason: "Müşteri rakip firmadan %8 daha düşük teklif aldı; yıllık anlaşma için ek indirim gerekiyor."

    implicitHeight: (twoColumns ? Math.max(left.implicitHeight, right.implicitHeight)
                                : left.implicitHeight + 16 + right.implicitHeight) + 48

    component Caption: Text {
        width: parent.width
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    // Positioners, not layouts: the banners and cards are as high as their width lets their
    // texts wrap, which a grid layout would lay out again and again.
    Item {
        id: frame
        x: 24
        y: 24
        width: parent.width - 48
        height: gallery.implicitHeight - 48

        Column {
            id: left
            width: gallery.columnWidth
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
                width: parent.width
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
                width: parent.width
                isDark: gallery.dark
                request: PreviewFixtures.discountRequest("pending", 12, "Rakip teklif", "")
                requesterName: "Selin Karaca"
                managerName: "Hakan Akyol"
                canCancel: true
                cancelAction: () => {}
            }
            Caption { text: "Pending banner, busy" }
            DiscountRequestPendingBanner {
                width: parent.width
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
                width: parent.width
                isDark: gallery.dark
                request: PreviewFixtures.discountRequest("pending", 12, "Rakip teklif", "")
                requesterName: "Selin Karaca"
                managerName: "Hakan Akyol"
            }
        }

        Column {
            id: right
            x: gallery.twoColumns ? gallery.columnWidth + 24 : 0
            y: gallery.twoColumns ? 0 : left.implicitHeight + 16
            width: gallery.columnWidth
            spacing: 12

            Caption { text: "History of three resolved requests" }
            DiscountRequestHistorySection {
                width: parent.width
                isDark: gallery.dark
                requests: [PreviewFixtures.discountRequest("rejected", 10, "Yıllık anlaşma", "Marj bu hacimde yetersiz."),
                           PreviewFixtures.discountRequest("completed", 6, gallery.longReason, ""),
                           PreviewFixtures.discountRequest("rejected", 2, "", "")]
                nameResolver: id => gallery.names[id] || ""
            }
            Caption { text: "History of one request" }
            DiscountRequestHistorySection {
                width: parent.width
                isDark: gallery.dark
                requests: [PreviewFixtures.discountRequest("completed", 6, "Rakip teklif", "")]
                nameResolver: id => gallery.names[id] || ""
            }
        }
    }
}
