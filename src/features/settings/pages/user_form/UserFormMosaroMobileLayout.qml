import QtQuick
import Quorvalin

// The one-column layout in the composition presentation.
UserFormMobileLayout {
    objectName: "userFormMosaroMobileLayout"
    mosaro: true
}
