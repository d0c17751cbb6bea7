#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Where a form-sheet frame keeps its distance: its own insets, and the bottom inset of the
// scrolling body inside it. A side sheet and a frame that reserves the bottom safe area keep the
// frame clear of it (except while a keyboard covers it); a bottom sheet that does not lets the
// content scroll under it instead.
class AppFormSheetFrameLayout {
    Q_GADGET
    QML_VALUE_TYPE(appFormSheetFrameLayout)
    Q_PROPERTY(double left MEMBER left CONSTANT)
    Q_PROPERTY(double top MEMBER top CONSTANT)
    Q_PROPERTY(double right MEMBER right CONSTANT)
    Q_PROPERTY(double bottom MEMBER bottom CONSTANT)
    Q_PROPERTY(double scrollBottomInset MEMBER scrollBottomInset CONSTANT)

public:
    static constexpr double kPadding = 16;
    static constexpr double kScrollBottomInset = 28;

    static AppFormSheetFrameLayout of(bool isSideSheet, bool reserveBottomSafeArea, double bottomSafeArea,
                                      double keyboardInset);

    double left = kPadding;
    double top = kPadding;
    double right = kPadding;
    double bottom = kPadding;
    double scrollBottomInset = kScrollBottomInset;

    friend bool operator==(const AppFormSheetFrameLayout &, const AppFormSheetFrameLayout &) = default;
};

} // namespace quorvalin
