import QtQuick
import Quorvalin

// A country in the phone country picker: its shown name over its dial text ("+49").
AppEnumPickerOptionItem {
    property string name
    property string dialText

    label: name
    subtitle: dialText
}
