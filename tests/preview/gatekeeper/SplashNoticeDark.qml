import QtQuick

SplashPreview {
    isDark: true
    showsNotice: true
    noticeMessageKey: "splash_connectivity_database_unreachable_message"
}
