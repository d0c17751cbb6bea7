import QtQuick

// The customer edit page with the address and the phone cleared and the errors shown.
GalleryEditOfferCustomer {
    edited: false
    errors: true
}
