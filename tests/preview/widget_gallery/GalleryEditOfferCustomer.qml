import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// The customer edit page filling the window, over fake stores, for an offer with a linked
// order (contact details required). `edited` (on) changes the company so that Save is enabled;
// `errors` clears the address and the phone and shows the errors.
Item {
    id: gallery

    property bool dark: false
    property bool edited: true
    property bool errors: false

    implicitHeight: Window.height

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent
        EditOfferCustomerPage {}
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        EditOfferCustomerPreview.reset(true)
        const page = stack.push(pageComponent, { offer: EditOfferCustomerPreview.offer({ customerTitle: "Akyol Tank Sanayi A.Ş." }),
                                                 requireContactDetails: true }, StackView.Immediate)
        if (edited)
            page.model.customerTitle = "Akyol Tank Sanayi ve Ticaret A.Ş."
        if (errors) {
            page.model.city = ""
            page.model.contactPhone = ""
            page.revealErrors()
        }
    }
}
