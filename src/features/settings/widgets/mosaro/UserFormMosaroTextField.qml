import QtQuick
import Quorvalin

// The input of a composition form field: a filled, rounded field with the hint inside it and the
// field's error under it (translated). No label of its own; UserFormMosaroField puts it above.
AppLabeledTextField {
    hasFillColor: true
    fillColor: MosaroColorTokens.resolve(isDark).surfaceSubtle
    translateErrors: true
}
