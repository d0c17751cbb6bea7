import QtQuick

// The create order page in its "loading" state (see GalleryCreateOrderPage.qml).
GalleryCreateOrderPage {
    variant: "loading"
}
