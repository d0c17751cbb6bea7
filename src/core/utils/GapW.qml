import QtQuick

// An empty box of the given width: horizontal space between elements of a row.
Item {
    property real size: 0
    implicitWidth: size
    implicitHeight: 0
    width: implicitWidth
    height: implicitHeight
}
