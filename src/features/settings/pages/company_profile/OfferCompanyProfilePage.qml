import QtQuick
import QtQuick.Controls
import Quorvalin

// The company block printed in the header of every offer PDF: six lines of company details and
// the two corner logos. Edits stay on the page until saved; leaving with edits asks first.
SettingsUnsavedChangesGuard {
    id: page

    readonly property bool isDark: AppSettings.isDark

    function save() {
        controller.startSaving()
    }

    objectName: "offerCompanyProfilePage"
    hasUnsavedChanges: controller.hasUnsavedChanges
    onSave: () => page.save()
    // The navigator destroys a removed page later: results that arrive in between are dropped.
    StackView.onRemoved: controller.markGone()
    Component.onDestruction: controller.markGone()

    property alias controller: controller
    property alias host: host
    property alias body: body

    OfferCompanyProfileController {
        id: controller
        objectName: "companyProfileController"
        view: page
        Component.onCompleted: startLoading()
        onValidationFailed: AppFormStateValidation.validateWithFeedback(body.form)
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: "offer_company_profile_title"
        guard: page
        scrollView: body

        SettingsSingleColumnPageBody {
            anchors.fill: parent

            OfferCompanyProfilePageSkeleton {
                anchors.fill: parent
                anchors.topMargin: host.contentTopInset + 20
                visible: controller.isLoading
                isDark: page.isDark
            }

            OfferCompanyProfilePageBody {
                id: body
                anchors.fill: parent
                visible: !controller.isLoading
                isDark: page.isDark
                controller: page.controller
                topInset: host.contentTopInset
                saveAction: () => page.save()
            }
        }
    }
}
