import QtQuick
import QtQuick.Templates as T
import Quorvalin

// A text field of the kit: white (light) or card-dark fill, a 12-radius outline that takes the
// primary colour when focused and the error colour while hasError is set.
T.TextField {
    id: field

    property bool isDark: false
    property bool hasError: false
    readonly property var kitStyle: (isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light).textFieldStyle
    readonly property var bodyStyle: (isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light).typography.sm

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, placeholder.implicitWidth + leftPadding + rightPadding, 200)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset, contentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10

    font: bodyStyle.font
    color: bodyStyle.color
    selectionColor: Qt.rgba(kitStyle.focusedBorderColor.r, kitStyle.focusedBorderColor.g, kitStyle.focusedBorderColor.b, 0.3)
    selectedTextColor: color
    placeholderTextColor: kitStyle.hintStyle.color
    verticalAlignment: TextInput.AlignVCenter

    Text {
        id: placeholder
        x: field.leftPadding
        y: field.topPadding
        width: field.width - field.leftPadding - field.rightPadding
        height: field.height - field.topPadding - field.bottomPadding
        text: field.placeholderText
        font: field.kitStyle.hintStyle.font
        color: field.placeholderTextColor
        verticalAlignment: field.verticalAlignment
        elide: Text.ElideRight
        renderType: field.renderType
        visible: !field.length && !field.preeditText
    }

    background: Rectangle {
        implicitHeight: 44
        radius: field.kitStyle.radius
        color: field.enabled ? field.kitStyle.fill : field.kitStyle.disabledFill
        border.width: field.kitStyle.borderWidth
        border.color: !field.enabled ? field.kitStyle.disabledBorderColor
                    : field.hasError ? field.kitStyle.errorBorderColor
                    : field.activeFocus ? field.kitStyle.focusedBorderColor
                    : field.kitStyle.borderColor

        AppFocusOutline {
            focusItem: field
            isDark: field.isDark
            targetRadius: parent.radius
        }
    }
}
