import QtQml
import Quorvalin

// What the compose forms read of the compose controller, one place for both forms: the
// targeting mode by name, the pickers' chips, the estimate. The controller exposes `title`,
// `body`, `targetingMode` (position or name: all, users, permissions), `selectableUsers`,
// `selectedUserIds`, `selectedPermissionKeys`, `permissionOptions`, `canSend`,
// `estimatedRecipients`, `recipients`, and `setTargetingMode`, `toggleUser`, `togglePermission`.
QtObject {
    id: inputs

    property var controller: null
    // function(): the page rebuilds after every change.
    property var formChangedAction: null

    readonly property var modeNames: ["all", "users", "permissions"]
    readonly property string mode: {
        const value = controller ? controller.targetingMode : 0
        return typeof value === "string" ? value : (modeNames[value] || "all")
    }
    readonly property string title: controller ? (controller.title || "") : ""
    readonly property string body: controller ? (controller.body || "") : ""
    readonly property bool canSend: controller ? controller.canSend === true : false
    readonly property int estimate: controller && typeof controller.estimatedRecipients === "number"
                                    ? controller.estimatedRecipients : 0
    // The active users the targeting reaches, without the sender.
    readonly property var recipients: controller && controller.recipients ? controller.recipients : []
    readonly property var selectableUsers: controller && controller.selectableUsers ? controller.selectableUsers : []
    readonly property var userChips: {
        const selected = controller && controller.selectedUserIds ? controller.selectedUserIds : []
        return selectableUsers.map(user => {
            const name = (user.name || "").trim()
            return {
                id: user.id,
                label: name !== "" ? name : (user.email || ""),
                selected: selected.indexOf(user.id) >= 0,
                tapAction: () => inputs.toggleUser(user.id)
            }
        })
    }
    readonly property var permissionChips: {
        const selected = controller && controller.selectedPermissionKeys ? controller.selectedPermissionKeys : []
        const options = controller && controller.permissionOptions ? controller.permissionOptions
                                                                  : AnnouncementPageConstants.permissionOptionList()
        return options.map(option => ({
            id: option.field,
            label: LabelTranslation.translate(option.labelKey),
            selected: selected.indexOf(option.field) >= 0,
            tapAction: () => inputs.togglePermission(option.field)
        }))
    }

    function changed() {
        if (typeof formChangedAction === "function")
            formChangedAction()
    }
    function setTitle(text) {
        if (controller && controller.title !== text) {
            controller.title = text
            changed()
        }
    }
    function setBody(text) {
        if (controller && controller.body !== text) {
            controller.body = text
            changed()
        }
    }
    function setMode(name) {
        if (!controller)
            return
        const current = controller.targetingMode
        controller.setTargetingMode(typeof current === "string" ? name : modeNames.indexOf(name))
        changed()
    }
    function toggleUser(id) {
        if (!controller)
            return
        controller.toggleUser(id)
        changed()
    }
    function togglePermission(key) {
        if (!controller)
            return
        controller.togglePermission(key)
        changed()
    }
}
