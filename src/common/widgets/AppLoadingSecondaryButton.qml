import QtQuick
import Quorvalin

// The full-width outline button, 44 high, with a spinner in the kit's foreground colour in place
// of label and icon while loading.
AppSecondaryButton {
    expand: true
    autofocus: false
    controlHeight: 44
}
