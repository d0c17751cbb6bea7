import QtQuick

SplashPreview {
    isDark: false
    showsNotice: true
    noticeMessageKey: "splash_connectivity_database_unreachable_message"
}
