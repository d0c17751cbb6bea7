import QtQuick
import Quorvalin

// One permission in a composition group: label, description and switch, padded inside its panel.
UserFormPermissionSwitch {
    leftPadding: 14
    rightPadding: 14
    topPadding: 12
    bottomPadding: 12
}
