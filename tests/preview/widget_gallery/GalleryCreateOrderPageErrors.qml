import QtQuick

// The create order page in its "errors" state (see GalleryCreateOrderPage.qml).
GalleryCreateOrderPage {
    variant: "errors"
}
