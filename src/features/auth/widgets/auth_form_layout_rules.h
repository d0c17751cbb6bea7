#pragma once

#include "common/constants/edge_insets.h"
#include "common/shell_layout/app_shell_media_query.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Where the sign-in screens put their brand, form and scroll padding: pure functions of the
// window values, the safe areas and the keyboard inset (no on-screen keyboard on the desktop,
// so callers pass 0; tests pass others). QML calls the same functions on the singleton.
class AuthFormLayoutRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kHorizontalPadding = 12;
    static constexpr double kTopPadding = 16;
    static constexpr double kBottomPadding = 32;

    // Brand beside the form: only on a landscape window whose shell would show panes side by
    // side in the phone-landscape or fold rail modes; desktop sidebar and tablet rail never.
    static bool usesTwoColumnLayoutOf(const AppShellMediaQuery &query);
    // metrics as AppShellLayout reads them ({width, height, padding, viewPadding, ...}).
    Q_INVOKABLE static bool usesTwoColumnLayout(const QVariantMap &metrics);

    Q_INVOKABLE static bool isKeyboardOpen(double keyboardInset);
    // Centred while the keyboard is closed and the page asks for it or shows two columns;
    // otherwise at the top centre.
    Q_INVOKABLE static bool centresContent(double keyboardInset, bool centring, bool twoColumns);
    // safeArea: the window's safe-area insets (only top and bottom count).
    Q_INVOKABLE static quorvalin::EdgeInsets scrollPadding(const quorvalin::EdgeInsets &safeArea, bool centring,
                                                           bool twoColumns);
    // Keeps a short form centred on a tall window; none while the keyboard is open.
    Q_INVOKABLE static double minimumContentHeight(double availableHeight, const quorvalin::EdgeInsets &padding,
                                                   double keyboardInset);
};

} // namespace quorvalin
