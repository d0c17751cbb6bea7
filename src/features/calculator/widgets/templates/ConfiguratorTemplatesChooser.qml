import QtQuick
import QtQuick.Layouts
import Quorvalin

// The chooser of the company's templates: a spinner while the list loads, the load error or
// the empty text, else a header and one row per template by volume. A tap applies the template
// and closes the chooser; Create Template (managers and the root user) closes it with "create".
AppFormSheetFrame {
    id: chooser

    property bool isDark: AppSettings.isDark
    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property string numberLang: AppSettings.numberLangCode
    readonly property bool loading: ConfiguratorTemplateController.isLoading
    readonly property bool failed: !loading && ConfiguratorTemplateController.hasError
    readonly property bool empty: !loading && !failed && ConfiguratorTemplateController.count === 0

    objectName: "configuratorTemplatesChooser"
    title: LabelTranslation.translate("configurator_templates_title")
    actions: [
        AppSecondaryButton {
            objectName: "configuratorTemplatesCloseButton"
            expand: true
            isDark: chooser.isDark
            text: LabelTranslation.translate("configurator_templates_close")
            pressAction: function () { AppPopupRoute.pop(chooser) }
        },
        AppPrimaryButton {
            objectName: "configuratorTemplatesCreateButton"
            visible: ConfiguratorTemplateController.canCreateTemplates
            isDark: chooser.isDark
            text: LabelTranslation.translate("configurator_template_create")
            iconGlyph: AppIcons.add
            pressAction: function () { AppPopupRoute.pop(chooser, "create") }
        }
    ]

    component HeaderText: Text {
        property bool isDark: false
        textFormat: Text.PlainText
        maximumLineCount: 1
        elide: Text.ElideRight
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.capitalization: Font.MixedCase
        color: MosaroColorTokens.resolve(isDark).textMuted
    }

    Item {
        objectName: "configuratorTemplatesLoading"
        visible: chooser.loading
        Layout.fillWidth: true
        Layout.preferredHeight: visible ? 56 : 0

        AppCircularProgress {
            anchors.centerIn: parent
            size: 20
            strokeWidth: 2
            color: chooser.colors.accent
        }
    }

    Text {
        objectName: "configuratorTemplatesMessage"
        visible: chooser.failed || chooser.empty
        Layout.fillWidth: true
        Layout.topMargin: 16
        Layout.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: chooser.failed ? LabelTranslation.translate("configurator_templates_load_error")
                             : LabelTranslation.translate("configurator_templates_empty")
        textFormat: Text.PlainText
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 14
        color: chooser.colors.textMuted
    }

    ColumnLayout {
        objectName: "configuratorTemplatesList"
        visible: !chooser.loading && !chooser.failed && !chooser.empty
        Layout.fillWidth: true
        spacing: 8

        // A plain item fills the width: a RowLayout would take its children's widths as its
        // maximum, and theirs follow its own.
        Item {
            objectName: "configuratorTemplatesHeader"
            Layout.fillWidth: true
            implicitHeight: header.implicitHeight

            Row {
                id: header
                x: 16
                width: parent.width - 32
                spacing: 8
                readonly property real columnUnit: Math.max(0, width - 2 * spacing) / 10

                HeaderText {
                    isDark: chooser.isDark
                    width: header.columnUnit * 3
                    text: LabelTranslation.translate("configurator_template_volume")
                }
                HeaderText {
                    isDark: chooser.isDark
                    width: header.columnUnit * 4
                    text: LabelTranslation.translate("configurator_template_description_short")
                }
                HeaderText {
                    isDark: chooser.isDark
                    width: header.columnUnit * 3
                    horizontalAlignment: Text.AlignRight
                    text: LabelTranslation.translateTitleCase("configurator_template_layout")
                }
            }
        }

        Repeater {
            model: ConfiguratorTemplateController.sortedEntries

            AppSheetOutlinedTapRow {
                id: entryRow
                required property var modelData
                readonly property real columnUnit: Math.max(0, width - leftPadding - rightPadding - 16) / 10

                objectName: "configuratorTemplateRow"
                isDark: chooser.isDark
                tapAction: function () {
                    ConfiguratorTemplateController.applyById(entryRow.modelData.id)
                    AppPopupRoute.pop(chooser)
                }

                Text {
                    objectName: "configuratorTemplateRowVolume"
                    Layout.preferredWidth: entryRow.columnUnit * 3
                    text: ConfiguratorTemplateDisplay.volumeNumber(chooser.numberLang, entryRow.modelData.volumeM3) + " m³"
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: chooser.colors.textPrimary
                }
                Text {
                    objectName: "configuratorTemplateRowDescription"
                    Layout.preferredWidth: entryRow.columnUnit * 4
                    text: entryRow.modelData.description
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 14
                    color: chooser.colors.textSecondary
                }
                Text {
                    objectName: "configuratorTemplateRowLayout"
                    Layout.preferredWidth: entryRow.columnUnit * 3
                    horizontalAlignment: Text.AlignRight
                    text: ConfiguratorTemplateDisplay.layoutText(chooser.numberLang, entryRow.modelData.aFull, entryRow.modelData.aHalf,
                                                                 entryRow.modelData.bFull, entryRow.modelData.bHalf,
                                                                 entryRow.modelData.hFull, entryRow.modelData.hHalf)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 14
                    color: chooser.colors.textPrimary
                }
            }
        }
    }
}
