import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Quorvalin
import QuorvalinTest

// The user form page for a signed-in manager: which pieces each form shows, Save following the
// edits and the photo, an invalid save, and the form as the users pane's editor.
Item {
    id: root
    width: 1280
    height: 800

    readonly property var members: [
        { id: "m", name: "Melis Aydın", email: "melis@firma.test", isManager: true },
        { id: "c", name: "Çağla Demir", email: "cagla@firma.test", createQuotes: true }
    ]

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "usersPage" }
    }

    Component {
        id: formPage
        UserFormPage {}
    }

    TestCase {
        name: "UserFormPage"
        when: windowShown

        function init() {
            UserFormTestDriver.reset(root.members, true)
            UsersController.watch()
            tryVerify(() => UsersController.rows.length === 2)
        }

        function cleanup() {
            while (stack.depth > 1)
                stack.pop(null, StackView.Immediate)
            UsersController.closeEditor()
            SettingsPaneController.close()
            SettingsPaneController.clearLeaveHandler()
            UserFormTestDriver.clear()
        }

        function open(userId) {
            const page = stack.push(formPage, { userId: userId }, StackView.Immediate)
            tryVerify(() => page.body.appForm !== null)
            return page
        }

        function shown(page, objectName) {
            const item = findChild(page, objectName)
            return item !== null && item.visible
        }

        function test_eachFormShowsItsPieces_data() {
            return [
                { tag: "another member", userId: "c", title: "Edit User", permissions: true, activation: true, ownPassword: false, saveLabel: "save" },
                { tag: "oneself", userId: "m", title: "Edit User", permissions: false, activation: false, ownPassword: true, saveLabel: "save" },
                { tag: "a new member", userId: "", title: "Add User", permissions: true, activation: false, ownPassword: false, saveLabel: "add_user" },
            ]
        }
        function test_eachFormShowsItsPieces(data) {
            const page = open(data.userId)
            compare(findChild(page, "settingsSubPageHost").title, data.title)
            compare(shown(page, "userFormPermissionsCard"), data.permissions)
            compare(shown(page, "userFormActivationCard"), data.activation)
            compare(shown(page, "userFormChangePasswordSection"), data.ownPassword)
            compare(findChild(page, "userFormSaveButton").mosaroLabelKey, data.saveLabel)
        }

        function test_oneselfBeforeTheUsersListArrivesIsStillAnEdit() {
            UserFormTestDriver.reset(root.members, false)
            UsersController.watch()
            tryVerify(() => UsersController.rows.length === 0)
            const page = open("m")
            verify(!page.controller.isNewUser)
            compare(page.controller.name, "Melis Aydın")
            compare(findChild(page, "settingsSubPageHost").title, "Edit User")
            verify(shown(page, "userFormChangePasswordSection"))
        }

        function test_saveFollowsTheEditsAndThePhoto() {
            const page = open("c")
            verify(!page.controller.isSaveEnabled)
            verify(!page.hasUnsavedChanges)
            findChild(page, "userFormNameField").input.text = "Çağla Demirci"
            tryVerify(() => page.controller.isSaveEnabled)
            verify(page.hasUnsavedChanges)
            findChild(page, "userFormNameField").input.text = "Çağla Demir"
            tryVerify(() => !page.controller.isSaveEnabled)
            page.controller.setPendingProfilePhoto(new Uint8Array([1, 2, 3]).buffer)
            verify(page.controller.isSaveEnabled)
        }

        function test_aBlankNameIsMarkedAndNothingIsSaved() {
            const page = open("c")
            const name = findChild(page, "userFormNameField")
            name.input.text = ""
            page.save()
            tryVerify(() => name.input.shownError.length > 0)
            verify(!page.controller.isSaving)
            compare(stack.depth, 2)
        }

        function test_backWithEditsAsksAndExitWithoutSavingPops() {
            const page = open("c")
            findChild(page, "userFormNameField").input.text = "Çağla D."
            tryVerify(() => page.hasUnsavedChanges)
            findChild(page, "settingsSubPageHost").back()
            tryVerify(() => page.sheet !== null && findChild(page.sheet, "unsavedChangesDiscard") !== null, 15000)
            findChild(page.sheet, "unsavedChangesDiscard").pressAction()
            tryCompare(stack, "depth", 1)
        }

        function test_asTheUsersEditorItAnswersThePaneAndBackClosesTheEditor() {
            verify(MosaroMultiPaneRules.windowShouldUse({ width: root.width, height: root.height }))
            SettingsPaneController.openPane(7)
            UsersController.showUserEditor("c")
            const page = createTemporaryObject(formPage, root, { userId: "c", width: 500, height: 700 })
            tryVerify(() => page.isOpenEditor)
            tryVerify(() => SettingsPaneController.isLeaveHandlerOf(page))
            findChild(page, "settingsSubPageHost").back()
            tryCompare(UsersController, "selectedEditorUserId", "")
            compare(SettingsPaneController.selectedPane, 7)
        }
    }
}
