import QtQuick
import QtQuick.Controls
import Quorvalin
import QuorvalinPreview

// The create order page filling the window, over fake stores. `variant` chooses the state:
// "ready" (a three-unit offer with one unit taken), "contact" (the offer lacks contact person
// and phone), "errors" (the same after a failed submit), "loading" (the skeleton), "full"
// (every unit taken: the button disabled).
Item {
    id: gallery

    property bool dark: false
    property string variant: "ready"

    implicitHeight: Window.height

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Component {
        id: pageComponent
        CreateOrderPage {}
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        CreateOrderPagePreview.reset()
        if (variant === "loading")
            CreateOrderPagePreview.holdLookup()
        if (variant === "ready")
            CreateOrderPagePreview.storeOrder(2, false)
        if (variant === "full") {
            for (let unit = 1; unit <= 3; ++unit)
                CreateOrderPagePreview.storeOrder(unit, false)
        }
        const missingContact = variant === "contact" || variant === "errors"
        const changes = missingContact ? { quantity: 3, contactName: "", contactPhone: "" } : { quantity: 3 }
        const page = stack.push(pageComponent, { offer: CreateOrderPagePreview.offer(changes) }, StackView.Immediate)
        page.pageState.specialNotes = variant === "ready" ? "Crane access from the north gate; deliver before 10:00." : ""
        if (variant === "errors")
            Qt.callLater(() => page.submit())
    }
}
