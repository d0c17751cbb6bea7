import QtQuick

// TEMPORARY: the colour tokens used by the error dialog and the snack bar, until the shared
// token set (MosaroColorTokens) is merged. Same call shape: tokens.resolve(isDark).<token>.
QtObject {
    readonly property var light: ({
        card: "#FFFFFF", textPrimary: "#0F172A", textMuted: "#64748B", accent: "#2E4568",
        outline: "#E2E4EC", scrim: "#6B0F172A", dialogSurface: "#F5FFFFFF", scaffold: "#E6E8F2"
    })
    readonly property var dark: ({
        card: "#161B2E", textPrimary: "#F1F5F9", textMuted: "#94A3B8", accent: "#0858E6",
        outline: "#2E3550", scrim: "#8C000000", dialogSurface: "#F5161B2E", scaffold: "#0B1020"
    })

    function resolve(isDark) {
        return isDark ? dark : light
    }
}
