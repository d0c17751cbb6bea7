import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// The create offer page filling the window, over fake services (a sales member, so the discount
// request is offered). `filled` (on) types a customer, notes and a quantity; `errors` tries to
// save the empty form so that the fields and the footer show their messages.
Item {
    id: gallery

    property bool dark: false
    property bool filled: true
    property bool errors: false
    // Scrolls the page's own list down that far once laid out.
    property real scrollTo: 0

    implicitHeight: Window.height

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent
        CreateOfferPage {}
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        CreateOfferPagePreview.reset("sales")
        const page = stack.push(pageComponent, { finalPriceTl: 125000 }, StackView.Immediate)
        if (errors) {
            page.pageState.contactPhone = "12"
            page.submit()
        } else if (filled) {
            page.pageState.customerTitle = "Akyol Tank Sanayi A.Ş."
            page.pageState.city = "Ankara, Çankaya"
            page.pageState.contactName = "Selin Karaca"
            page.pageState.contactPhone = "532 123 45 67"
            page.pageState.quantityText = "2"
            page.pageState.specialNotes = "Delivery to the construction site in May; crane on site."
        }
        if (scrollTo > 0)
            scrollTimer.start()
    }

    Timer {
        id: scrollTimer
        interval: 300
        onTriggered: {
            const views = [stack.currentItem.scrollView]
            views[0].contentY = Math.max(0, Math.min(gallery.scrollTo, views[0].contentHeight - views[0].height))
        }
    }
}
