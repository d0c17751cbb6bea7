import QtQuick

// One icon action of the PDF header: an AppIcons glyph, its tooltip, and what a press does. The
// action is called with its own button, so that what it opens can be anchored to it.
//   AppPdfViewerHeaderAction { icon: AppIcons.share; tooltip: ...; tapAction: (button) => ... }
QtObject {
    property string icon: ""
    property string tooltip: ""
    property var tapAction: null
}
