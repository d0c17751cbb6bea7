import QtQuick
import QtTest
import Quorvalin

TestCase {
    name: "AuthState"

    // Screens read the signed-out state and the revocation notice from the shared C++ objects;
    // the sign-up page marks a new account as waiting for its e-mail verification.
    function test_theSignedOutStateAndTheNoticeAreReadable() {
        compare(AuthController.isSignedIn, false)
        compare(AuthController.currentUserName, "")
        compare(AuthController.isLoading, false)
        compare(AuthController.pendingEmailVerification, false)
        compare(AuthController.pendingVerificationEmail, "")
        compare(SessionRevocationNoticeStore.hasNotice, false)
        compare(SessionRevocationNoticeStore.adminRevoked, false)
        compare(SessionRevocationNoticeStore.deviceName, "")
        compare(SessionRevocationNoticeStore.ip, "")

        AuthController.markPendingEmailVerification("  new@x.com ")
        compare(AuthController.pendingEmailVerification, true)
        compare(AuthController.pendingVerificationEmail, "new@x.com")
    }
}
