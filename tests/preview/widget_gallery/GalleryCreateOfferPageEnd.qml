import QtQuick

// The create offer page filled, scrolled to its end on a phone: the notes and the actions.
GalleryCreateOfferPage {
    scrollTo: 2000
}
