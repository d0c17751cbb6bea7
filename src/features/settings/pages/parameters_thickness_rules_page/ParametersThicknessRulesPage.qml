import QtQuick
import QtQuick.Controls
import Quorvalin

// The sheet thickness page: per sheet material its inventory with the price per kg of each
// thickness, and the thickness of every part of a tank. Everything it shows and does is the
// page state's; the page only binds to it and opens the sheets and confirmations. It has no
// unsaved-changes guard: leaving drops the drafts.
Item {
    id: page

    readonly property bool isDark: AppSettings.isDark
    property alias pageState: thicknessState
    property bool alive: true
    // The states of the sheets last opened, read by their components (one each, so that a
    // closing sheet never takes the other's).
    property VolumeThicknessEditorSheetState openLadderState: null
    property InventoryEditSheetState openInventoryState: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)

    function markGone() {
        alive = false
        pageState.markGone()
    }

    // Both editors answer their sheet's presentation.
    function editSlot(slotKey) {
        const sheetState = pageState.makeLadderSheet(slotKey)
        if (!sheetState)
            return null
        openLadderState = sheetState
        // The state is held here: the sheet may end after the page has gone, the state with it.
        const owner = pageState
        return AppFormSheet.show(ladderSheet, page, {}, saved => {
            if (owner && typeof owner.finishLadderSheet === "function")
                owner.finishLadderSheet(sheetState, saved === true)
        })
    }

    function openInventoryEditor(mm) {
        const sheetState = pageState.makeInventorySheet(mm)
        if (!sheetState)
            return null
        openInventoryState = sheetState
        const owner = pageState
        return AppFormSheet.show(inventorySheet, page, {}, saved => {
            if (owner && typeof owner.finishInventorySheet === "function")
                owner.finishInventorySheet(sheetState, saved === true)
        })
    }

    function confirmDeleteInventory(sheet) {
        const sheetState = sheet.sheetState
        sheetState.busy = true
        AppPopupRoute.showAppActionConfirmSheet(AppIcons.trash, "thickness_rules_inventory_delete", sheet,
                                                "thickness_rules_inventory_delete_title",
                                                { confirmKey: "thickness_rules_inventory_delete_confirm" }, confirmed => {
            if (!page.alive || !sheetState)
                return
            sheetState.busy = false
            if (!confirmed)
                return
            pageState.deleteInventoryMm(sheetState.existingMmValue)
            AppPopupRoute.pop(sheet)
        })
    }

    function confirmReset() {
        AppPopupRoute.showAppActionConfirmSheet(AppIcons.restore, "thickness_rules_reset_defaults_action", page,
                                                "thickness_rules_reset_defaults_title",
                                                { confirmText: pageState.materialText("thickness_rules_reset_defaults_confirm") },
                                                confirmed => {
            if (confirmed && page.alive)
                pageState.resetCurrentMaterialToDefaults()
        })
    }

    objectName: "parametersThicknessRulesPage"
    Component.onDestruction: markGone()
    StackView.onRemoved: markGone()

    ParametersThicknessRulesPageState {
        id: thicknessState
        objectName: "thicknessRulesPageState"
        view: page
    }

    Component {
        id: ladderSheet

        VolumeThicknessEditorSheet {
            isDark: page.isDark
            sheetState: page.openLadderState
        }
    }

    Component {
        id: inventorySheet

        InventoryEditSheet {
            isDark: page.isDark
            sheetState: page.openInventoryState
            deleteAction: sheet => page.confirmDeleteInventory(sheet)
        }
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: "thickness_rules_title"
        useTitleCase: true
        scrollView: list

        SettingsSingleColumnPageBody {
            anchors.fill: parent

            Flickable {
                id: list
                objectName: "thicknessRulesList"
                anchors.fill: parent
                contentWidth: width
                contentHeight: column.implicitHeight + host.contentTopInset + 20 + 32
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true

                Column {
                    id: column
                    y: host.contentTopInset + 20
                    width: list.width
                    spacing: 8

                    MosaroPeriodToggle {
                        objectName: "thicknessMaterialSwitch"
                        width: parent.width
                        isDark: page.isDark
                        firstLabel: LabelTranslation.translateTitleCase("thickness_rules_material_chrome")
                        secondLabel: LabelTranslation.translateTitleCase("thickness_rules_material_galvanized")
                        firstSelected: pageState.isStainless
                        firstAction: () => pageState.isStainless = true
                        secondAction: () => pageState.isStainless = false
                    }

                    ParametersSectionCard {
                        objectName: "thicknessInventoryCard"
                        width: parent.width
                        isDark: page.isDark
                        titleKey: "thickness_rules_inventory"
                        titleCase: true

                        Flow {
                            visible: pageState.inventoryChips.length > 0
                            width: parent.width
                            spacing: 6

                            Repeater {
                                model: pageState.inventoryChips

                                delegate: ThicknessChip {
                                    required property var modelData

                                    objectName: "inventoryChip"
                                    isDark: page.isDark
                                    kind: ThicknessChip.Inventory
                                    label: modelData.label
                                    secondLine: modelData.priceLine
                                    tapAction: () => page.openInventoryEditor(modelData.mm)
                                }
                            }
                        }

                        Text {
                            visible: pageState.inventoryChips.length === 0
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: LabelTranslation.translate("thickness_rules_inventory_empty")
                            color: page.colors.textMuted
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 12
                            lineHeight: 1.35
                        }

                        ParametersAddButton {
                            objectName: "inventoryAddButton"
                            width: parent.width
                            label: pageState.inventoryAddLabel
                            pressAction: () => page.openInventoryEditor(-1)
                        }
                    }

                    Repeater {
                        model: [{ titleKey: "thickness_rules_section_roof", slotKey: "roofNormal" },
                                { titleKey: "thickness_rules_tension", slotKey: "tension" },
                                { titleKey: "thickness_rules_post", slotKey: "post" }]

                        delegate: ParametersSectionCard {
                            required property var modelData

                            width: column.width
                            isDark: page.isDark
                            titleKey: modelData.titleKey
                            titleCase: true

                            RecipeValueCell {
                                objectName: "recipeCell_" + modelData.slotKey
                                width: parent.width
                                isDark: page.isDark
                                view: pageState.recipeViews[modelData.slotKey]
                                tapAction: () => page.editSlot(modelData.slotKey)
                            }
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 0

                        MosaroSectionLabel {
                            width: parent.width
                            isDark: page.isDark
                            text: LabelTranslation.translateTitleCase("thickness_rules_module_thicknesses")
                        }

                        MosaroChoiceToggle {
                            objectName: "thicknessLayerCountToggle"
                            width: parent.width
                            isDark: page.isDark
                            options: [1, 2, 3, 4].map(k => ({
                                value: k,
                                label: LabelTranslation.translateTitleCase("thickness_rules_layer_tab").replace("{k}", k)
                            }))
                            selectedValue: pageState.selectedLayerCount
                            changeAction: value => pageState.selectedLayerCount = value
                        }

                        Item {
                            width: 1
                            height: 8
                        }

                        ParametersSectionCard {
                            objectName: "thicknessLayersCard"
                            width: parent.width
                            isDark: page.isDark
                            titleKey: "thickness_rules_layers_section"
                            showTitle: false

                            Column {
                                width: parent.width
                                spacing: 16

                                // One row per layer and the base; a count as the model keeps the
                                // rows while their texts change.
                                Repeater {
                                    model: pageState.selectedLayerCount + 1

                                    delegate: Column {
                                        required property int index
                                        readonly property var modelData: pageState.layerRows[index] || ({ label: "", slotKey: "" })

                                        objectName: "thicknessLayerRow"
                                        width: parent.width
                                        spacing: 6

                                        Text {
                                            objectName: "thicknessLayerLabel"
                                            text: modelData.label
                                            color: page.colors.textPrimary
                                            font.family: AppUiTypographyConstants.platformFontFamily
                                            font.pixelSize: 12
                                            font.weight: Font.Bold
                                            font.capitalization: Font.MixedCase
                                        }

                                        RecipeValueCell {
                                            objectName: "layerCell_" + modelData.slotKey
                                            width: parent.width
                                            isDark: page.isDark
                                            view: pageState.recipeViews[modelData.slotKey]
                                            tapAction: () => page.editSlot(modelData.slotKey)
                                        }
                                    }
                                }
                            }
                        }
                    }

                    AppSecondaryButtonExpanded {
                        objectName: "thicknessResetButton"
                        width: parent.width
                        isDark: page.isDark
                        text: pageState.resetLabel
                        pressAction: pageState.canResetCurrentMaterialToDefaults ? () => page.confirmReset() : null
                    }

                    SettingsSaveButton {
                        objectName: "thicknessSaveButton"
                        width: parent.width
                        isDark: page.isDark
                        enabled: pageState.canSave
                        isSaving: pageState.isSaving
                        onPressed: () => pageState.startSave()
                    }
                }
            }
        }
    }
}
