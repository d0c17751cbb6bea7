import QtQuick
import Quorvalin

// AppSecondaryButton over the full width, its label on one line, as given.
AppSecondaryButton {
    expand: true
    autofocus: false
    flexibleLabel: false
}
