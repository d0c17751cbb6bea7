import QtQuick
import QtQuick.Controls
import Quorvalin

// Waits for the new account to confirm its address through the mailed link: Continue checks it
// (only when pressed: no timer), Resend mails the link again, Sign Out returns to the sign-in
// page. The page cannot be left by going back.
AppPageScaffold {
    id: page

    // The address awaiting verification; may be empty.
    property string email

    objectName: "verifyEmailPage"
    isDark: AppSettings.isDark
    topBar: AuthSubPageAppBar {
        isDark: page.isDark
        titleKey: "verify_email_title"
        showsBack: false
    }

    readonly property alias controller: controller

    // Off the navigator the page is gone for its waits, even before it is destroyed.
    StackView.onRemoved: controller.pageShown = false

    function openShell() {
        const root = NavigationService.navigator
        if (root)
            root.replace(null, Qt.resolvedUrl("../../../shell/pages/AppShellPage.qml"), { navigator: root })
    }

    SignUpController {
        id: controller
        onAlert: (message) => AppSnackBar.show(page, message, AppSnackBarType.Alert)
        onInfo: (message) => AppSnackBar.show(page, message, AppSnackBarType.Info)
        onContinued: page.openShell()
    }

    Keys.onBackPressed: (event) => { event.accepted = true }

    AuthFormScrollBody {
        anchors.fill: parent
        centring: false
        safeTop: page.contentTopPadding
        safeBottom: page.contentBottomPadding

        Item {
            implicitHeight: card.implicitHeight

            AuthFormCard {
                id: card
                width: parent.width
                isDark: page.isDark

                Text {
                    objectName: "verifyEmailMessage"
                    width: parent.width
                    wrapMode: Text.Wrap
                    // A desktop has no taps: there the text asks for a click.
                    text: LabelTranslation.translate(QuorvalinKitTheme.isTouchPlatform ? "verify_email_message"
                                                                                    : "verify_email_message_desktop")
                              .replace("{email}", page.email)
                    lineHeight: 1.45
                    lineHeightMode: Text.ProportionalHeight
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 14
                    color: AppUiColorConstants.textPrimary(page.isDark)
                }
                AuthLoadingPrimaryButton {
                    objectName: "verifyEmailContinueButton"
                    width: parent.width
                    isDark: page.isDark
                    busy: AuthController.isLoading || controller.continuing
                    labelKey: "verify_email_continue"
                    buttonAction: controller.continueToApp
                    autofocus: false
                }
                AppSecondaryButtonExpanded {
                    id: resendButton
                    objectName: "verifyEmailResendButton"
                    width: parent.width
                    isDark: page.isDark
                    text: LabelTranslation.translate(controller.resending ? "verify_email_resending" : "verify_email_resend")
                    pressAction: controller.resending ? null : controller.resend

                    contentItem: Item {
                        implicitWidth: resendRow.implicitWidth
                        implicitHeight: resendRow.implicitHeight

                        Row {
                            id: resendRow
                            anchors.centerIn: parent
                            spacing: 8

                            AppCircularProgress {
                                objectName: "verifyEmailResendSpinner"
                                visible: controller.resending
                                anchors.verticalCenter: parent.verticalCenter
                                size: 16
                                strokeWidth: 2
                                color: resendButton.buttonStyle.foreground
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: resendButton.text
                                textFormat: Text.PlainText
                                font: AppUiTypographyConstants.buttonLabel.font
                                color: resendButton.buttonStyle.foreground
                            }
                        }
                    }
                }
                AppLoadingDestructiveSecondaryButton {
                    objectName: "verifyEmailSignOutButton"
                    width: parent.width
                    isDark: page.isDark
                    text: LabelTranslation.translate("verify_email_sign_out")
                    loading: AuthController.isLoading
                    pressAction: controller.signOut
                }
            }
        }
    }
}
