import QtQuick

// The create order page in its "full" state (see GalleryCreateOrderPage.qml).
GalleryCreateOrderPage {
    variant: "full"
}
