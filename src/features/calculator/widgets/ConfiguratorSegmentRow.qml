import QtQuick
import Quorvalin

// A choice row of the configurator: one equal segment per {value, label} in the given order;
// choosing one calls changeAction with its value.
MosaroSegmentedRow {
    objectName: "configuratorSegmentRow"
}
