import QtQuick

PageScaffoldPreview {
    isDark: true
}
