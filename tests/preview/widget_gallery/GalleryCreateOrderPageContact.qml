import QtQuick

// The create order page in its "contact" state (see GalleryCreateOrderPage.qml).
GalleryCreateOrderPage {
    variant: "contact"
}
