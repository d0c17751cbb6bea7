import QtQuick
import QtQuick.Controls
import Quorvalin

// The last step of a new offer: the customer, the offer settings and special notes, and the
// actions preview, save and share, and (for staff who may) save with a discount request. The
// price of one tank comes from the price page (finalPriceTl, TL without VAT). Wider than 640
// (or in the fold rail, or on a phone held sideways) the panels stand in two columns.
MosaroNestedPageHost {
    id: page

    property real finalPriceTl: 0
    readonly property alias pageState: offerState

    readonly property var windowMetrics: ({ width: page.Window.width, height: page.Window.height })
    readonly property bool foldRightRail: AppShellLayout.navigationModeOf(windowMetrics) === ShellNavigationMode.FoldRightRail
    readonly property bool phoneLandscape: VededDashboardConstants.isPhoneLandscape(page.Window.width, page.Window.height)
    readonly property real bodyWidth: flick.width
    readonly property bool twoColumns: CreateOfferLayoutConstants.usesTwoColumns(foldRightRail, phoneLandscape, page.width)
    readonly property var columns: CreateOfferLayoutConstants.twoColumnsOf(
                                       bodyWidth, foldRightRail ? AppShellLayout.foldHingeSplitOf(windowMetrics, bodyWidth) : null)
    readonly property real oneColumnWidth: Math.min(bodyWidth, CreateOfferLayoutConstants.oneColumnMaxBodyWidth)

    // The form shakes and shows its errors when it does not validate.
    function _validated() {
        if (AppFormStateValidation.validateWithFeedback(form))
            return true
        offerState.revealValidationErrors()
        return false
    }
    function submit() {
        if (offerState.isBusy || !_validated())
            return
        offerState.submit(page)
    }
    function preview() {
        if (!offerState.isBusy)
            offerState.preview(page)
    }
    function requestDiscount() {
        if (offerState.isBusy || !_validated())
            return
        offerState.requestDiscount(page)
    }

    objectName: "createOfferPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("create_offer_page_title")
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 16, right: 16 })
    scrollView: flick
    backAction: () => {
        if (page.StackView.view)
            page.StackView.view.pop()
    }

    StackView.onRemoved: offerState.markClosed()

    CreateOfferPageState {
        id: offerState
        finalPriceTl: page.finalPriceTl
    }

    // Two columns use the whole width; one column stands in the settings pages' centred column.
    Item {
        id: twoColumnBody
        objectName: "createOfferTwoColumnBody"
        anchors.fill: parent
    }
    SettingsSingleColumnPageBody {
        anchors.fill: parent

        Item {
            id: oneColumnBody
            anchors.fill: parent
        }
    }

    Flickable {
        id: flick
        parent: page.twoColumns ? twoColumnBody : oneColumnBody
        anchors.fill: parent
        contentWidth: width
        contentHeight: shake.y + shake.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        AppShake {
            id: shake
            y: page.contentTopInset + 8
            width: page.bodyWidth
            height: form.height

            AppForm {
                id: form
                width: parent.width
                height: body.height

                Item {
                    id: body
                    objectName: "createOfferBody"
                    width: parent.width
                    height: page.twoColumns
                            ? Math.max(notesPanel.y + notesPanel.height, actions.y + actions.height)
                            : actions.y + actions.height

                    readonly property real leftX: page.twoColumns ? 0 : (width - page.oneColumnWidth) / 2
                    readonly property real leftWidth: page.twoColumns ? page.columns.leftWidth : page.oneColumnWidth
                    readonly property real rightX: page.twoColumns ? page.columns.leftWidth + page.columns.gap : leftX
                    readonly property real rightWidth: page.twoColumns ? page.columns.rightWidth : page.oneColumnWidth

                    CreateOfferSectionPanel {
                        id: customerPanel
                        objectName: "createOfferCustomerPanel"
                        x: body.leftX
                        y: 0
                        width: body.leftWidth
                        isDark: page.isDark
                        titleKey: "create_offer_section_customer_info"

                        CreateOfferUserInfoCard {
                            objectName: "createOfferCustomerCard"
                            isDark: page.isDark
                            fields: offerState
                            phoneCountry: offerState.phoneCountry
                            countryChangeAction: country => offerState.changePhoneCountry(country)
                            suggestions: offerState.suggestions
                            showValidationErrors: offerState.showValidationErrors
                            requireContactDetails: false
                        }
                    }

                    CreateOfferSectionPanel {
                        id: settingsPanel
                        objectName: "createOfferSettingsPanel"
                        x: body.rightX
                        y: page.twoColumns ? 0 : customerPanel.y + customerPanel.height + 16
                        width: body.rightWidth
                        isDark: page.isDark
                        titleKey: "create_offer_section_offer_settings"

                        CreateOfferSettingsCard {
                            objectName: "createOfferSettingsCard"
                            isDark: page.isDark
                            pageState: offerState
                        }
                    }

                    CreateOfferSectionPanel {
                        id: notesPanel
                        objectName: "createOfferNotesPanel"
                        x: body.leftX
                        y: page.twoColumns ? customerPanel.y + customerPanel.height + 16
                                           : settingsPanel.y + settingsPanel.height + 16
                        width: body.leftWidth
                        isDark: page.isDark
                        titleKey: "create_offer_special_notes"

                        AppTextArea {
                            objectName: "createOfferNotesField"
                            isDark: page.isDark
                            hint: LabelTranslation.translate("create_offer_special_notes_hint")
                            textCapitalization: AppInputKeyboard.Sentences
                            maxLength: CreateOfferSettingsCardRules.specialNotesMaxLength
                            minLines: 1
                            text: offerState.specialNotes
                            onTextChanged: offerState.specialNotes = text
                        }
                    }

                    Column {
                        id: actions
                        objectName: "createOfferActions"
                        x: body.rightX
                        y: page.twoColumns ? settingsPanel.y + settingsPanel.height + 16
                                           : notesPanel.y + notesPanel.height + 16
                        width: body.rightWidth
                        spacing: 0

                        CreateOfferPreviewButton {
                            objectName: "createOfferPreviewButton"
                            width: actions.width
                            isDark: page.isDark
                            previewing: offerState.isPreviewing
                            pageBusy: offerState.isBusy
                            previewAction: () => page.preview()
                        }
                        Item {
                            visible: offerState.canRequestDiscount
                            width: 1
                            height: visible ? 8 : 0
                        }
                        CreateOfferDiscountRequestButton {
                            objectName: "createOfferDiscountRequestButton"
                            visible: offerState.canRequestDiscount
                            width: actions.width
                            isDark: page.isDark
                            pageBusy: offerState.isBusy
                            requestAction: () => page.requestDiscount()
                        }
                        Item { width: 1; height: 8 }
                        CreateOfferSubmitButton {
                            objectName: "createOfferSubmitButton"
                            width: actions.width
                            isDark: page.isDark
                            generating: offerState.isGenerating
                            previewing: offerState.isPreviewing
                            submitAction: () => page.submit()
                        }
                    }
                }
            }
        }
    }
}
