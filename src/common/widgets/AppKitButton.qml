import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvalin

// The kit button under the button family: colours and content limits from AppButtonStyles,
// an optional icon-font glyph (18) before the label, a spinner (16, stroke 2) in place of both
// while loading. Without a press action, or while loading, it is disabled and ignores taps.
// Pressing scales it to 0.93 in 70 ms and back in 180 ms.
T.Button {
    id: control

    property bool isDark: false
    property int kind: AppButtonStyles.Primary
    // Called on a tap; none disables the button.
    property var pressAction: null
    // A glyph of AppIcons, or empty.
    property string iconGlyph
    property bool loading: false
    property bool autofocus: false
    // The outline buttons' minimum height; below 44 also their exact height.
    property real controlHeight: 44
    // The label wraps to two centred lines (else one line, cut).
    property bool flexibleLabel: true

    readonly property bool hasAction: typeof pressAction === "function"
    readonly property var theme: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var buttonStyle: AppButtonStyles.resolve(kind, theme, enabled, hovered, controlHeight)
    readonly property color spinnerColor: AppButtonStyles.spinnerColor(kind, theme)

    enabled: hasAction && !loading
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    focus: autofocus
    leftPadding: buttonStyle.horizontalPadding
    rightPadding: buttonStyle.horizontalPadding
    topPadding: buttonStyle.verticalPadding
    bottomPadding: buttonStyle.verticalPadding
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.min(buttonStyle.maxHeight,
                             Math.max(buttonStyle.minHeight, implicitContentHeight + topPadding + bottomPadding))
    Layout.minimumHeight: buttonStyle.minHeight
    Layout.maximumHeight: buttonStyle.maxHeight

    scale: down ? 0.93 : 1
    Behavior on scale {
        NumberAnimation { duration: control.down ? 70 : 180; easing.type: Easing.OutCubic }
    }

    onClicked: {
        if (hasAction)
            pressAction()
    }
    Keys.onReturnPressed: (event) => { if (enabled) clicked(); event.accepted = true }
    Keys.onEnterPressed: (event) => { if (enabled) clicked(); event.accepted = true }
    Component.onCompleted: {
        if (autofocus)
            forceActiveFocus()
    }

    background: Rectangle {
        radius: control.buttonStyle.radius
        color: control.buttonStyle.fill
        border.width: control.buttonStyle.borderWidth
        border.color: control.buttonStyle.borderColor

        AppFocusOutline {
            focusItem: control
            isDark: control.isDark
            targetRadius: parent.radius
        }
    }

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8

            AppFontIcon {
                objectName: "buttonIcon"
                visible: control.iconGlyph.length > 0 && !control.loading
                Layout.alignment: Qt.AlignVCenter
                glyph: control.iconGlyph
                size: 18
                color: control.buttonStyle.foreground
            }
            AppButtonFlexibleLabel {
                objectName: "buttonLabel"
                visible: control.flexibleLabel && !control.loading
                text: control.text
                color: control.buttonStyle.foreground
            }
            Text {
                objectName: "buttonPlainLabel"
                visible: !control.flexibleLabel && !control.loading
                Layout.fillWidth: true
                Layout.preferredWidth: Math.ceil(implicitWidth)
                Layout.maximumWidth: Math.ceil(implicitWidth)
                Layout.alignment: Qt.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                font: AppUiTypographyConstants.buttonLabel.font
                text: control.text
                color: control.buttonStyle.foreground
            }
            AppCircularProgress {
                objectName: "buttonSpinner"
                visible: control.loading
                Layout.alignment: Qt.AlignVCenter
                size: 16
                strokeWidth: 2
                color: control.spinnerColor
            }
        }
    }
}
