import QtQuick

ButtonsPreview { dark: true }
