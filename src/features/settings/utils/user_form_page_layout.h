#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Which of its four layouts the user form takes for the width its body has, and where that
// layout sits. Stateless; QML calls the same functions on the singleton
// (UserFormPageLayout.choose(width, controller.canEditPermissions, phoneLandscape, mosaroChrome)).
class UserFormPageLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double wideAbove READ wideAbove CONSTANT)
    Q_PROPERTY(double maxWideContentWidth READ maxWideContentWidth CONSTANT)

public:
    enum class Layout { PhoneLandscape, MosaroMobile, Wide, Mobile };
    Q_ENUM(Layout)

    // A body wider than this (640 itself is narrow) may take a two-column layout.
    static constexpr double kWideAbove = 640;
    // A wide layout without the composition chrome is centred, at most this wide.
    static constexpr double kMaxWideContentWidth = 1000;

    double wideAbove() const { return kWideAbove; }
    double maxWideContentWidth() const { return kMaxWideContentWidth; }

    // Wider than 640 with editable permissions: a form without permissions has nothing to put in
    // a second column.
    Q_INVOKABLE static bool isWide(double width, bool canEditPermissions);
    // phoneLandscape: the window's shortest side below 600 and wider than high; mosaroChrome:
    // the window shows the composition's sub-page chrome. The first that holds: wide on a
    // landscape phone, the composition chrome, wide, else the one-column layout.
    Q_INVOKABLE static quorvalin::UserFormPageLayout::Layout choose(double width, bool canEditPermissions, bool phoneLandscape,
                                                                    bool mosaroChrome);
    // Centred at the top of the body, at most 1000 wide: a wide layout without the composition
    // chrome.
    Q_INVOKABLE static bool isCentred(quorvalin::UserFormPageLayout::Layout layout, bool mosaroChrome);
    // The width the layout takes of the available one.
    Q_INVOKABLE static double contentWidth(double available, quorvalin::UserFormPageLayout::Layout layout, bool mosaroChrome);
    // Sits in the settings single-column body: a layout that is not wide, without the chrome.
    Q_INVOKABLE static bool usesSingleColumnBody(quorvalin::UserFormPageLayout::Layout layout, bool mosaroChrome);
};

} // namespace quorvalin
