import QtQml

// A compose controller for view tests and previews: the form state and the rules the views
// read, kept to what the fixtures need (users by id, active flags as given, sender left out).
QtObject {
    id: fake

    property string titleText: ""
    property string bodyText: ""
    // 0 all, 1 users, 2 permissions.
    property int targetingMode: 0
    property var selectedUserIds: []
    property var selectedPermissionKeys: []
    property string senderUserId: "me"
    // [{ id, name, email, active, isManager, ... }]
    property var users: []
    readonly property var selectableUsers: users.filter(user => user.id !== senderUserId && user.active !== false)
    readonly property var recipients: {
        if (targetingMode === 0)
            return selectableUsers
        if (targetingMode === 1)
            return selectableUsers.filter(user => selectedUserIds.indexOf(user.id) >= 0)
        return selectableUsers.filter(user => selectedPermissionKeys.some(key => user[key] === true))
    }
    readonly property int estimatedRecipientCount: recipients.length
    readonly property bool canSend: {
        const title = titleText.trim().length
        const body = bodyText.trim().length
        if (title < 1 || title > 50 || body < 1 || body > 500)
            return false
        if (targetingMode === 1)
            return selectedUserIds.length > 0
        if (targetingMode === 2)
            return selectedPermissionKeys.length > 0
        return true
    }

    function setTargetingMode(mode) {
        targetingMode = mode
        if (mode !== 1)
            selectedUserIds = []
        if (mode !== 2)
            selectedPermissionKeys = []
    }
    function toggleUser(id) {
        const ids = selectedUserIds.slice()
        const at = ids.indexOf(id)
        if (at >= 0)
            ids.splice(at, 1)
        else if (id !== senderUserId && ids.length < 100)
            ids.push(id)
        selectedUserIds = ids
    }
    function togglePermission(key) {
        const keys = selectedPermissionKeys.slice()
        const at = keys.indexOf(key)
        if (at >= 0)
            keys.splice(at, 1)
        else if (keys.length < 8)
            keys.push(key)
        selectedPermissionKeys = keys
    }
}
