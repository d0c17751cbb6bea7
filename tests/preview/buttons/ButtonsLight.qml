import QtQuick

ButtonsPreview { dark: false }
