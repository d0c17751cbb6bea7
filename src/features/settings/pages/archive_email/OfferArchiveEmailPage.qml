import QtQuick
import QtQuick.Layouts
import Quorvalin

// The company's archive e-mail: whether each new offer PDF is mailed, the SMTP server it is sent
// through, the TLS choices and the recipients. Reached by the root user only. The password stays
// masked unless shown with the field's control.
SettingsUnsavedChangesGuard {
    id: page

    readonly property bool isDark: AppSettings.isDark

    function save() {
        controller.startSaving()
    }

    // The entry the next editor sheet opens with (-1 adds).
    property int editorIndex: -1

    function showRecipientSheet(index) {
        if (index >= controller.recipients.length)
            return
        editorIndex = index
        AppFormSheet.show(editorSheet, page)
    }

    function confirmRemove(index, sheet) {
        const question = controller.removeRecipientQuestion(index)
        if (question.length === 0)
            return
        AppPopupRoute.showAppActionConfirmSheet(AppIcons.trash, "offer_archive_email_delete_recipient_action", sheet,
                                                "offer_archive_email_delete_recipient_title", { confirmText: question },
                                                confirmed => {
            if (!confirmed || !page.alive)
                return
            controller.removeRecipientAt(index)
            AppPopupRoute.pop(sheet)
        })
    }

    objectName: "offerArchiveEmailPage"
    hasUnsavedChanges: controller.hasUnsavedChanges
    onSave: () => page.save()
    Component.onDestruction: controller.markGone()

    property alias controller: controller

    OfferArchiveEmailController {
        id: controller
        objectName: "archiveEmailController"
        view: page
        Component.onCompleted: startLoading()
        onValidationFailed: AppFormStateValidation.validateWithFeedback(form)
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: "offer_archive_email_title"
        guard: page
        scrollView: list

        SettingsSingleColumnPageBody {
            anchors.fill: parent

            OfferArchiveEmailPageSkeleton {
                anchors.fill: parent
                anchors.topMargin: host.contentTopInset + 20
                visible: controller.isLoading
                isDark: page.isDark
            }

            Flickable {
                id: list
                anchors.fill: parent
                visible: !controller.isLoading
                contentWidth: width
                contentHeight: form.implicitHeight + host.contentTopInset + 20 + 32
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true

                AppForm {
                    id: form
                    y: host.contentTopInset + 20
                    width: list.width
                    height: column.implicitHeight
                    implicitHeight: column.implicitHeight

                    Column {
                        id: column
                        width: parent.width
                        spacing: 12

                        DashboardListCard {
                            width: parent.width
                            isDark: page.isDark
                            padding: 14

                            AppSwitchRow {
                                objectName: "archiveEnabledSwitch"
                                isDark: page.isDark
                                title: LabelTranslation.translate("offer_archive_email_enabled")
                                subtitle: LabelTranslation.translate("offer_archive_email_enabled_hint")
                                value: controller.enabled
                                changeAction: on => controller.enabled = on
                            }
                        }

                        SettingsGroupedSectionCard {
                            width: parent.width
                            isDark: page.isDark
                            titleKey: "offer_archive_email_smtp_section"
                            innerSpacing: 12

                            AppLabeledTextField {
                                objectName: "archiveSmtpHost"
                                width: parent.width
                                isDark: page.isDark
                                label: LabelTranslation.translate("offer_archive_email_smtp_host")
                                text: controller.smtpHost
                                autocorrect: false
                                translateErrors: true
                                validator: text => controller.validateRequired(text)
                                onChanged: text => controller.smtpHost = text
                            }
                            AppLabeledTextField {
                                objectName: "archiveSmtpPort"
                                width: parent.width
                                isDark: page.isDark
                                label: LabelTranslation.translate("offer_archive_email_smtp_port")
                                text: controller.smtpPort
                                keyboardType: AppInputKeyboard.Number
                                translateErrors: true
                                validator: text => controller.validatePort(text)
                                onChanged: text => {
                                    const digits = SettingsNumberFieldFilter.digitsOnly(text)
                                    controller.smtpPort = digits
                                    if (digits !== text)
                                        inputItem.text = digits
                                }
                            }
                            AppLabeledTextField {
                                objectName: "archiveSmtpUsername"
                                width: parent.width
                                isDark: page.isDark
                                label: LabelTranslation.translate("offer_archive_email_smtp_username")
                                text: controller.smtpUsername
                                autocorrect: false
                                translateErrors: true
                                validator: text => controller.validateRequired(text)
                                onChanged: text => controller.smtpUsername = text
                            }
                            AppLabeledTextField {
                                objectName: "archiveSmtpPassword"
                                width: parent.width
                                isDark: page.isDark
                                label: LabelTranslation.translate("offer_archive_email_smtp_password")
                                text: controller.smtpPassword
                                obscureText: true
                                translateErrors: true
                                validator: text => controller.validateRequired(text)
                                onChanged: text => controller.smtpPassword = text
                            }
                            AppLabeledTextField {
                                objectName: "archiveFromEmail"
                                width: parent.width
                                isDark: page.isDark
                                label: LabelTranslation.translate("offer_archive_email_from")
                                text: controller.fromEmail
                                keyboardType: AppInputKeyboard.Email
                                autocorrect: false
                                translateErrors: true
                                validator: text => controller.validateEmail(text)
                                onChanged: text => controller.fromEmail = text
                            }
                        }

                        DashboardListCard {
                            width: parent.width
                            isDark: page.isDark
                            padding: 14

                            Column {
                                spacing: 12
                                AppSwitchRow {
                                    objectName: "archiveUseSslSwitch"
                                    width: parent.width
                                    isDark: page.isDark
                                    title: LabelTranslation.translate("offer_archive_email_use_ssl")
                                    subtitle: LabelTranslation.translate("offer_archive_email_use_ssl_hint")
                                    value: controller.useSsl
                                    changeAction: on => controller.updateUseSsl(on)
                                }
                                Rectangle {
                                    width: parent.width
                                    height: 1
                                    color: MosaroColorTokens.resolve(page.isDark).divider
                                }
                                AppSwitchRow {
                                    objectName: "archiveIgnoreCertificateSwitch"
                                    width: parent.width
                                    isDark: page.isDark
                                    title: LabelTranslation.translate("offer_archive_email_ignore_bad_certificate")
                                    subtitle: LabelTranslation.translate("offer_archive_email_ignore_bad_certificate_hint")
                                    value: controller.ignoreBadCertificate
                                    changeAction: on => controller.ignoreBadCertificate = on
                                }
                            }
                        }

                        OfferArchiveEmailRecipientsSection {
                            width: parent.width
                            isDark: page.isDark
                            controller: page.controller
                            addAction: () => page.showRecipientSheet(-1)
                            editAction: index => page.showRecipientSheet(index)
                        }

                        SettingsSaveButton {
                            objectName: "archiveSaveButton"
                            width: parent.width
                            isDark: page.isDark
                            enabled: controller.canSave
                            isSaving: controller.isSaving
                            onPressed: () => page.save()
                        }
                    }
                }
            }
        }
    }

    Component {
        id: editorSheet
        OfferArchiveEmailRecipientEditorSheet {
            controller: page.controller
            deleteAction: sheet => page.confirmRemove(sheet.index, sheet)
            // Taken once: the list may change while the sheet is open.
            Component.onCompleted: {
                index = page.editorIndex
                initialAddress = index >= 0 ? page.controller.recipients[index] : ""
            }
        }
    }
}
