import QtQuick
import QtQuick.Layouts
import Quorvalin

// AppPrimaryButton with its label on one line, as given.
AppKitButton {
    kind: AppButtonStyles.Primary
    flexibleLabel: false
    Layout.fillWidth: true
}
