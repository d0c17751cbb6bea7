/*
 * Carries one appearance's palette as a plain value that C++ fills and QML reads. The header,
 * item, text-field and type styles are derived from it, so it has to be complete before any of
 * them is built.
 */
#pragma once

#include "common/constants/mosaro_color_tokens.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The colour roles the kit's controls paint with, filled from one token set.
class QuorvalinKitColors {
    // A gadget has no signals, and CONSTANT members cannot be written from QML, so a changed
    // appearance reaches bindings as a whole new value.
    Q_GADGET
    QML_VALUE_TYPE(quorvalinKitColors)
    Q_PROPERTY(bool isDark MEMBER isDark CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(QColor primary MEMBER primary CONSTANT)
    Q_PROPERTY(QColor primaryForeground MEMBER primaryForeground CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor secondaryForeground MEMBER secondaryForeground CONSTANT)
    Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
    Q_PROPERTY(QColor mutedForeground MEMBER mutedForeground CONSTANT)
    Q_PROPERTY(QColor destructive MEMBER destructive CONSTANT)
    Q_PROPERTY(QColor destructiveForeground MEMBER destructiveForeground CONSTANT)
    Q_PROPERTY(QColor error MEMBER error CONSTANT)
    Q_PROPERTY(QColor errorForeground MEMBER errorForeground CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor barrier MEMBER barrier CONSTANT)

public:
    // The flag is only stored and does not select the tokens, so the caller must pass tokens
    // resolved for the same appearance.
    static QuorvalinKitColors fromTokens(const MosaroColorTokens &tokens, bool isDark);

    // Styles derived from the palette read this to choose their own light or dark values.
    bool isDark = false;
    // The colours start as invalid QColor values until fromTokens() assigns them.
    QColor background;
    QColor foreground;
    QColor primary;
    QColor primaryForeground;
    QColor secondary;
    QColor secondaryForeground;
    QColor muted;
    QColor mutedForeground;
    QColor destructive;
    QColor destructiveForeground;
    QColor error;
    QColor errorForeground;
    QColor card;
    QColor border;
    QColor barrier;
};

} // namespace quorvalin
