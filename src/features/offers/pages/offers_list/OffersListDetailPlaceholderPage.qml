import QtQuick
import QtQuick.Controls
import Quorvalin

// The page a row opens until the offer's own detail page takes its place.
OffersCompositionPanePlaceholder {
    id: page

    // The Offer; read through the list's summary of it.
    property var offer
    readonly property var summary: OffersListController.offerSummaryOf(offer)

    objectName: "offersListDetailPlaceholderPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("offer_detail_title").replace("{number}", summary.offerNumber || "")
    subtitleText: summary.customerTitle || ""
    backAction: () => { if (page.StackView.view) page.StackView.view.pop() }
}
