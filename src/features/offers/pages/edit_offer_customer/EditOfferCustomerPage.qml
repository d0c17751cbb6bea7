import QtQuick
import QtQuick.Controls
import Quorvalin

// Corrects an existing offer's customer: company, address, contact person and phone. Save is
// enabled once something changed and the fields pass; the page closes with the saved offer
// (finished(offer)), or with nothing when the user goes back.
MosaroNestedPageHost {
    id: page

    // A QVariant<Offer>.
    property var offer
    property bool requireContactDetails: false
    readonly property alias model: pageModel
    property bool _finished: false

    signal finished(var offer)

    function close(result) {
        if (_finished)
            return
        _finished = true
        finished(result)
        if (page.StackView.view)
            page.StackView.view.pop()
    }
    // Shows every field's error and the footer, as a failed save would.
    function revealErrors() {
        pageModel.showValidationErrors = true
        form.validate()
    }
    function save() {
        if (pageModel.isSaving || !pageModel.canSave)
            return
        if (!AppFormStateValidation.validateWithFeedback(form)) {
            pageModel.showValidationErrors = true
            return
        }
        pageModel.save(page)
    }

    objectName: "editOfferCustomerPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("edit_offer_customer_title")
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 16, right: 16 })
    scrollView: flick
    backAction: () => {
        if (!pageModel.isSaving)
            page.close(null)
    }

    StackView.onRemoved: page.close(null)

    EditOfferCustomerPageModel {
        id: pageModel
        offer: page.offer
        requireContactDetails: page.requireContactDetails
        onSaved: saved => page.close(saved)
    }

    Flickable {
        id: flick
        anchors.fill: parent
        enabled: !pageModel.isSaving
        contentWidth: width
        contentHeight: limiter.y + limiter.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        FormCardWidthLimiter {
            id: limiter
            y: page.contentTopInset + 8
            width: flick.width

            Column {
                id: content
                spacing: 8

                AppShake {
                    width: content.width
                    height: form.height

                    AppForm {
                        id: form
                        width: parent.width
                        height: panel.implicitHeight

                        CreateOfferSectionPanel {
                            id: panel
                            width: parent.width
                            isDark: page.isDark
                            titleKey: "create_offer_section_customer_info"

                            CreateOfferUserInfoCard {
                                objectName: "editOfferCustomerCard"
                                isDark: page.isDark
                                fields: pageModel
                                phoneCountry: pageModel.phoneCountry
                                countryChangeAction: country => { pageModel.phoneCountry = country }
                                suggestions: pageModel.suggestions
                                showValidationErrors: pageModel.showValidationErrors
                                requireContactDetails: pageModel.requireContactDetails
                            }
                        }
                    }
                }

                AppLoadingPrimaryButton {
                    objectName: "editOfferCustomerSaveButton"
                    width: content.width
                    isDark: page.isDark
                    text: LabelTranslation.translate("edit_offer_customer_save_action")
                    iconGlyph: AppIcons.save
                    loading: pageModel.isSaving
                    enabled: pageModel.canSave && !pageModel.isSaving
                    pressAction: pageModel.canSave && !pageModel.isSaving ? function () { page.save() } : null
                }
            }
        }
    }
}
