import QtQuick

// The create offer page after a save of the empty form with an invalid phone: every failing
// field shows its message and the footer lists them.
GalleryCreateOfferPage {
    errors: true
}
