import QtQuick
import Quorvalin

// A user's round avatar: the photo (pending bytes before the stored Base64 text before the
// address), else the name's initials on their colour, else the placeholder icon. The photo is
// decoded or fetched in C++ (UserProfileAvatarImage) and only when an input changes.
Item {
    id: avatar

    property bool isDark: false
    property real diameter: 40
    property string displayName
    property string photoUrl
    property string photoBase64
    // The chosen JPEG not yet saved (an ArrayBuffer), or null.
    property var pendingBytes: null

    readonly property string initials: UserProfileInitials.shown(displayName, AppSettings.locale.name)
    readonly property bool showsInitials: photo.showsFallback && initials.length > 0
    readonly property bool showsPlaceholder: photo.showsFallback && initials.length === 0
    readonly property alias hasImage: photo.hasImage
    readonly property alias photoItem: photo

    objectName: "userProfileAvatar"
    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.role: Accessible.Graphic
    Accessible.name: displayName

    Rectangle {
        objectName: "avatarBackground"
        width: avatar.diameter
        height: avatar.diameter
        radius: avatar.diameter / 2
        color: avatar.showsInitials ? UserProfilePhotoConstants.initialsBackground(avatar.displayName)
                                    : AppSurfaceColors.scaffold(avatar.isDark)
    }

    UserProfileAvatarImage {
        id: photo
        objectName: "avatarPhoto"
        width: avatar.diameter
        height: avatar.diameter
        visible: hasImage
        pendingBytes: avatar.pendingBytes
        photoBase64: avatar.photoBase64
        photoUrl: avatar.photoUrl
    }

    Text {
        objectName: "avatarInitials"
        visible: avatar.showsInitials
        width: avatar.diameter
        height: avatar.diameter
        text: avatar.initials
        textFormat: Text.PlainText
        color: "white"
        font.family: QuorvalinKitTheme.light.typography.sm.family
        font.pixelSize: Math.max(1, Math.round(avatar.diameter * 0.36))
        font.weight: Font.DemiBold
        font.capitalization: Font.MixedCase
        lineHeight: 1.0
        maximumLineCount: 1
        wrapMode: Text.NoWrap
        elide: Text.ElideNone
        clip: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    AppFontIcon {
        objectName: "avatarPlaceholder"
        visible: avatar.showsPlaceholder
        anchors.centerIn: parent
        glyph: AppIcons.avatar
        size: Math.max(1, Math.round(avatar.diameter * 0.52))
        color: avatar.isDark ? Qt.rgba(1, 1, 1, 0.54) : Qt.rgba(0, 0, 0, 0.45)
    }
}
