import QtQuick
import QtQuick.Layouts
import Quorvalin

// The sign-in screens' kit: form card with and without title, field group (empty, filled,
// failed), subtitle and footnote, the primary button idle and busy, the sub-page header with
// and without back, the preference controls, the version label, the revocation banner in its
// three forms, and the change-password form. Two columns when there is room.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property bool twoColumns: grid.width >= 840

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        columns: gallery.twoColumns ? 2 : 1
        columnSpacing: 24
        rowSpacing: 16

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Caption { text: "Form card with title: field group (filled, failed), button idle" }
            AuthFormCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "login_title"

                AuthFormInputGroup {
                    id: group
                    width: parent.width
                    isDark: gallery.dark
                    specs: [
                        AuthFormInputFieldSpec {
                            labelKey: "email"
                            isEmail: true
                            text: "ayse@firma"
                            validator: (text) => LoginFormValidation.validateEmail(text)
                        },
                        AuthFormInputFieldSpec {
                            labelKey: "login_password"
                            obscureText: true
                            text: "panel-tank"
                            validator: (text) => LoginFormValidation.validatePassword(text)
                        }
                    ]
                    Component.onCompleted: form.validate()
                }
                AuthLoadingPrimaryButton {
                    width: parent.width
                    isDark: gallery.dark
                    labelKey: "login_submit"
                    buttonAction: () => {}
                }
            }

            Caption { text: "Card without title: subtitle, button busy, footnote" }
            AuthFormCard {
                Layout.fillWidth: true
                isDark: gallery.dark

                AuthFormSubtitle {
                    width: parent.width
                    isDark: gallery.dark
                    key: "forgot_password_subtitle"
                }
                AuthLoadingPrimaryButton {
                    width: parent.width
                    isDark: gallery.dark
                    busy: true
                    labelKey: "forgot_password_submit"
                    buttonAction: () => {}
                }
                AuthFormFootnote {
                    width: parent.width
                    isDark: gallery.dark
                    key: "change_password_subtitle"
                }
            }

            Caption { text: "Sub-page headers: with back, without" }
            AuthSubPageAppBar {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "sign_up_title"
                showsBack: true
            }
            AuthSubPageAppBar {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "verify_email_title"
            }

            Caption { text: "Preference controls: centred, spread; version label" }
            LoginPreferenceControls {
                Layout.fillWidth: true
                isDark: gallery.dark
                centered: true
            }
            LoginPreferenceControls {
                Layout.fillWidth: true
                isDark: gallery.dark
            }
            LoginVersionLabel {
                Layout.fillWidth: true
                isDark: gallery.dark
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12

            Caption { text: "Revocation banner: other device with details, without, administrator" }
            LoginSessionRevocationBanner {
                Layout.fillWidth: true
                isDark: gallery.dark
                hasNotice: true
                adminRevoked: false
                deviceName: "ThinkPad X1 Carbon"
                ip: "203.0.113.24"
            }
            LoginSessionRevocationBanner {
                Layout.fillWidth: true
                isDark: gallery.dark
                hasNotice: true
                adminRevoked: false
                deviceName: ""
                ip: ""
            }
            LoginSessionRevocationBanner {
                Layout.fillWidth: true
                isDark: gallery.dark
                hasNotice: true
                adminRevoked: true
                deviceName: "ignored for an administrator"
                ip: "10.0.0.1"
            }

            Caption { text: "Change-password form: a short new password after editing, button off" }
            AuthFormCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                titleKey: "change_password_title"

                ChangePasswordController { id: passwordRules }
                ChangePasswordForm {
                    id: passwordForm
                    width: parent.width
                    isDark: gallery.dark
                    controller: passwordRules
                    canSubmit: passwordRules.canSubmit(currentSpec.text, newSpec.text, confirmSpec.text)
                    submitAction: () => {}
                    Component.onCompleted: {
                        currentSpec.text = "old-pass"
                        newSpec.text = "abc"
                        form.validate()
                    }
                }
            }
        }
    }
}
