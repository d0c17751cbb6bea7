import QtQuick
import QtQuick.Controls
import Quorvalin

// One label/value row of a detail section card. The label keeps one line in its column; the
// value fills the rest, aligned to the end. A row with a number that can be dialled shows the
// value on one line with the phone glyph and dials on a tap or Enter; a selectable row lets its
// value be selected and copied; other values wrap.
FocusScope {
    id: root

    property bool isDark: false
    // An OfferDetailInfoRow, or an object with label, value, isEmphasized, isSelectable and
    // dialNumber.
    property var row
    property real labelWidth: 8
    property bool isFirst: false
    property bool isLast: false

    readonly property string label: row && row.label !== undefined ? String(row.label) : ""
    readonly property string value: row && row.value !== undefined ? String(row.value) : ""
    readonly property bool isEmphasized: !!(row && row.isEmphasized)
    readonly property bool isSelectable: !!(row && row.isSelectable)
    readonly property string dialNumber: row && row.dialNumber ? String(row.dialNumber) : ""
    readonly property bool dialable: dialNumber.length > 0 && ContactPhoneDialService.canDial(dialNumber)
    readonly property color valueColor: isEmphasized || dialable ? AppUiColorConstants.actionBg(isDark)
                                                                 : AppUiColorConstants.textPrimary(isDark)
    readonly property real topPadding: 8 + (isFirst ? 4 : 0)
    readonly property real bottomPadding: 8 + (isLast ? 4 : 0)
    readonly property real valueX: 16 + labelWidth + 12
    readonly property real valueWidth: Math.max(0, width - valueX - 16)

    function launchDialer() {
        if (dialable)
            ContactPhoneDialService.launchDialer(root, dialNumber)
    }

    function copyValue() {
        AppErrorHandler.copyToClipboard(root.value)
        copyMenu.close()
        selectableValue.deselect()
        if (root.visible)
            AppSnackBar.show(root, LabelTranslation.translate("error_dialog_copied"), AppSnackBarType.Info)
    }

    objectName: "offerDetailInfoRow"
    implicitWidth: valueX + 16 + Math.ceil(valueBox.implicitWidth)
    implicitHeight: Math.max(40 + (isFirst ? 4 : 0) + (isLast ? 4 : 0),
                             topPadding + Math.max(labelText.implicitHeight, valueBox.implicitHeight) + bottomPadding)
    activeFocusOnTab: dialable
    AppFocusOutline {
        isDark: root.isDark
    }
    Accessible.role: dialable ? Accessible.Button : Accessible.StaticText
    Accessible.name: label + " " + value
    Keys.onReturnPressed: launchDialer()
    Keys.onEnterPressed: launchDialer()

    Text {
        id: labelText
        objectName: "offerDetailInfoRowLabel"
        x: root.LayoutMirroring.enabled ? root.width - 16 - width : 16
        y: root.topPadding
        width: root.labelWidth
        text: root.label
        textFormat: Text.PlainText
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        lineHeight: 1.25
        color: AppUiColorConstants.textMuted(root.isDark)
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.Normal
        font.capitalization: Font.MixedCase
    }

    Item {
        id: valueBox
        objectName: "offerDetailInfoRowValue"
        x: root.LayoutMirroring.enabled ? 16 : root.valueX
        y: root.topPadding
        width: root.valueWidth
        implicitWidth: root.dialable ? Math.ceil(dialText.implicitWidth) + dialIcon.implicitWidth
                                     : Math.ceil(root.isSelectable ? selectableValue.implicitWidth : plainValue.implicitWidth)
        implicitHeight: root.dialable ? Math.max(dialText.implicitHeight, dialIcon.implicitHeight)
                                      : (root.isSelectable ? selectableValue.implicitHeight : plainValue.implicitHeight)
        height: implicitHeight

        // Diallable: one line, the glyph after it, both at the end.
        Row {
            id: dialRow
            visible: root.dialable
            anchors.right: parent.right
            width: Math.min(parent.width, Math.ceil(dialText.implicitWidth) + dialIcon.implicitWidth)
            layoutDirection: root.LayoutMirroring.enabled ? Qt.RightToLeft : Qt.LeftToRight

            Text {
                id: dialText
                objectName: "offerDetailInfoRowDialValue"
                width: Math.max(0, dialRow.width - dialIcon.implicitWidth)
                text: root.value
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                lineHeight: 1.25
                color: root.valueColor
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: root.isEmphasized ? 14 : 13
                font.weight: root.isEmphasized ? Font.Bold : Font.Medium
                font.capitalization: Font.MixedCase
            }
            ContactPhoneDialIcon {
                id: dialIcon
                anchors.verticalCenter: dialText.verticalCenter
                color: root.valueColor
            }
        }
        HoverHandler {
            enabled: root.dialable
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            objectName: "offerDetailInfoRowDialTap"
            enabled: root.dialable
            onTapped: root.launchDialer()
        }

        TextEdit {
            id: selectableValue
            objectName: "offerDetailInfoRowSelectableValue"
            visible: root.isSelectable && !root.dialable
            enabled: visible
            width: parent.width
            text: root.value
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            persistentSelection: copyMenu.opened
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignRight
            color: root.valueColor
            selectionColor: AppUiColorConstants.actionBg(root.isDark)
            selectedTextColor: "white"
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: root.isEmphasized ? 14 : 13
            font.weight: root.isEmphasized ? Font.Bold : Font.Medium
            font.capitalization: Font.MixedCase
            // A tap elsewhere takes the focus and with it the selection.
            onActiveFocusChanged: if (!activeFocus && !copyMenu.opened) deselect()

            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (eventPoint) => {
                    copyMenu.x = eventPoint.position.x
                    copyMenu.y = eventPoint.position.y
                    copyMenu.open()
                }
            }

            Popup {
                id: copyMenu
                objectName: "offerDetailInfoRowCopyMenu"
                padding: 4
                background: Rectangle {
                    radius: 8
                    color: AppSurfaceColors.scaffold(root.isDark)
                    border.width: 1
                    border.color: AppUiColorConstants.cardBorderSide(root.isDark).color
                }
                contentItem: Text {
                    objectName: "offerDetailInfoRowCopyEntry"
                    leftPadding: 12
                    rightPadding: 12
                    topPadding: 8
                    bottomPadding: 8
                    text: LabelTranslation.translate("error_dialog_copy")
                    textFormat: Text.PlainText
                    color: AppUiColorConstants.textPrimary(root.isDark)
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.capitalization: Font.MixedCase

                    TapHandler { onTapped: root.copyValue() }
                }
            }
        }

        Text {
            id: plainValue
            objectName: "offerDetailInfoRowPlainValue"
            visible: !root.dialable && !root.isSelectable
            width: parent.width
            text: root.value
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            lineHeight: 1.25
            color: root.valueColor
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: root.isEmphasized ? 14 : 13
            font.weight: root.isEmphasized ? Font.Bold : Font.Medium
            font.capitalization: Font.MixedCase
        }
    }
}
