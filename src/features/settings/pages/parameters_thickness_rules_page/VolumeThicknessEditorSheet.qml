import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvalin

// Edits one volume-aware recipe value: a fixed thickness, or a ladder of volume bands whose
// thicknesses come from the inventory. Save closes with true; the page reads the value from
// the sheet state.
AppFormSheetFrame {
    id: sheet

    property bool isDark: AppSettings.isDark
    property VolumeThicknessEditorSheetState sheetState: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property bool canSave: sheetState !== null && sheetState.canSave

    Component.onCompleted: {
        if (sheetState)
            sheetState.keepWith(sheet)
    }

    function save() {
        if (!canSave || !AppFormStateValidation.validateWithFeedback(form))
            return
        AppPopupRoute.pop(sheet, true)
    }

    component ModeTile: Rectangle {
        property string label
        property bool selected
        property var colors
        property var tapAction

        implicitHeight: 48
        radius: 12
        color: selected ? colors.accentSoft : colors.card
        border.width: selected ? 2 : 1
        border.color: selected ? colors.accent : colors.border
        Accessible.role: Accessible.RadioButton
        Accessible.name: label
        Accessible.checked: selected

        Text {
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: parent.label
            color: parent.selected ? parent.colors.accent : parent.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: parent.selected ? Font.Bold : Font.DemiBold
            font.capitalization: Font.MixedCase
        }

        TapHandler {
            onTapped: parent.tapAction()
        }
    }

    component StepHeader: Text {
        property var colors

        color: colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.capitalization: Font.MixedCase
    }

    objectName: "volumeThicknessEditorSheet"
    title: LabelTranslation.translateTitleCase("thickness_rules_sheet_title")
    actions: [
        AppPrimaryButton {
            objectName: "ladderSheetSave"
            isDark: sheet.isDark
            iconGlyph: AppIcons.save
            text: LabelTranslation.translateTitleCase("save")
            pressAction: sheet.canSave ? () => sheet.save() : null
        },
        AppSecondaryButton {
            objectName: "ladderSheetCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translateTitleCase("cancel")
            pressAction: () => AppPopupRoute.pop(sheet)
        }
    ]

    AppForm {
        id: form
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight

        Column {
            id: column
            width: parent.width
            spacing: 12

            Row {
                width: parent.width
                spacing: 8

                ModeTile {
                    objectName: "ladderSheetFixedTile"
                    width: (parent.width - 8) / 2
                    colors: sheet.colors
                    label: LabelTranslation.translateTitleCase("thickness_rules_sheet_mode_fixed")
                    selected: sheet.sheetState !== null && !sheet.sheetState.byVolume
                    tapAction: () => sheet.sheetState.byVolume = false
                }

                ModeTile {
                    objectName: "ladderSheetVolumeTile"
                    width: (parent.width - 8) / 2
                    colors: sheet.colors
                    label: LabelTranslation.translateTitleCase("thickness_rules_sheet_mode_volume")
                    selected: sheet.sheetState !== null && sheet.sheetState.byVolume
                    tapAction: () => sheet.sheetState.byVolume = true
                }
            }

            InlineThicknessPicker {
                objectName: "ladderSheetFixedPicker"
                visible: sheet.sheetState !== null && !sheet.sheetState.byVolume
                width: parent.width
                isDark: sheet.isDark
                controller: sheet.sheetState ? sheet.sheetState.fixedMm : null
                inventoryMm: sheet.sheetState ? sheet.sheetState.inventoryMm : []
                mmLabel: mm => sheet.sheetState.mmLabel(mm)
                indexOfText: text => sheet.sheetState.inventoryIndexOf(text)
                selectAction: mm => sheet.sheetState.setFixedMmValue(mm)
            }

            Column {
                visible: sheet.sheetState !== null && sheet.sheetState.byVolume
                width: parent.width
                spacing: 8

                Repeater {
                    model: sheet.sheetState ? sheet.sheetState.ruleCount + 1 : 0

                    delegate: Rectangle {
                        id: step

                        required property int index
                        readonly property int ruleCount: sheet.sheetState.ruleCount
                        readonly property bool isMiddle: index >= 1 && index < ruleCount
                        readonly property bool isTop: index === ruleCount
                        readonly property var thresholdRule: isTop ? null : sheet.sheetState.rule(index)

                        objectName: "ladderStepCard"
                        width: parent.width
                        implicitHeight: stepColumn.implicitHeight + 24
                        radius: 12
                        color: sheet.colors.surfaceSubtle
                        border.width: 1
                        border.color: sheet.colors.border

                        Column {
                            id: stepColumn
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 8

                            Item {
                                width: parent.width
                                implicitHeight: Math.max(volumeHeader.implicitHeight, removeButton.visible ? removeButton.height : 0)

                                StepHeader {
                                    id: volumeHeader
                                    anchors.verticalCenter: parent.verticalCenter
                                    colors: sheet.colors
                                    text: LabelTranslation.translateTitleCase("thickness_rules_sheet_col_volume")
                                }

                                Text {
                                    id: removeButton
                                    objectName: "ladderRemoveTier"
                                    visible: step.isMiddle
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 32
                                    height: 32
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    text: AppIcons.trash
                                    color: sheet.colors.danger
                                    font.family: AppIcons.fontFamily
                                    font.pixelSize: 20
                                    Accessible.role: Accessible.Button
                                    Accessible.name: LabelTranslation.translate("thickness_rules_volume_remove_tier")
                                    ToolTip.visible: removeHover.hovered
                                    ToolTip.delay: 500
                                    ToolTip.text: LabelTranslation.translate("thickness_rules_volume_remove_tier")

                                    HoverHandler {
                                        id: removeHover
                                        cursorShape: Qt.PointingHandCursor
                                    }

                                    TapHandler {
                                        onTapped: sheet.sheetState.removeTier(step.index)
                                    }
                                }
                            }

                            Text {
                                visible: step.index > 0
                                text: sheet.sheetState.bandRangeText(step.index, sheet.sheetState.revision)
                                color: step.isTop ? sheet.colors.textPrimary : sheet.colors.textMuted
                                font.family: AppUiTypographyConstants.platformFontFamily
                                font.pixelSize: 13
                                font.weight: step.isTop ? Font.DemiBold : Font.Normal
                            }

                            AppLabeledTextField {
                                objectName: "ladderThresholdField"
                                visible: !step.isTop
                                width: Math.min(parent.width, 220)
                                isDark: sheet.isDark
                                text: step.thresholdRule ? step.thresholdRule.threshold.text : ""
                                onChanged: text => {
                                    if (step.thresholdRule)
                                        step.thresholdRule.threshold.text = text
                                }
                                prefixText: step.index === 0 ? "0 – " : "– "
                                suffixText: " m³"
                                textAlign: TextInput.AlignRight
                                keyboardType: AppInputKeyboard.DecimalNumber
                                translateErrors: true
                                validator: step.isTop ? null : (text => {
                                    const key = sheet.sheetState.thresholdError(text)
                                    return key.length > 0 ? key : null
                                })
                            }

                            StepHeader {
                                colors: sheet.colors
                                text: LabelTranslation.translateTitleCase("thickness_rules_sheet_col_thickness")
                            }

                            InlineThicknessPicker {
                                objectName: "ladderBandPicker"
                                width: parent.width
                                isDark: sheet.isDark
                                controller: sheet.sheetState.bandController(step.index)
                                inventoryMm: sheet.sheetState.inventoryMm
                                mmLabel: mm => sheet.sheetState.mmLabel(mm)
                                indexOfText: text => sheet.sheetState.inventoryIndexOf(text)
                                selectAction: mm => sheet.sheetState.setBandMm(step.index, mm)
                            }
                        }
                    }
                }

                ParametersAddButton {
                    objectName: "ladderAddMiddleTier"
                    width: parent.width
                    label: LabelTranslation.translateTitleCase("thickness_rules_bucket_add_middle")
                    pressAction: () => sheet.sheetState.addMiddleTier()
                }
            }
        }
    }
}
