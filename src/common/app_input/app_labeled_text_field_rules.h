#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The derived rules of AppLabeledTextField: which of the four kit variants it is, where its
// errors come from, and its prefix, suffix and password reveal parts. Stateless; QML calls the
// same functions on the singleton.
class AppLabeledTextFieldRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double prefixStartPadding READ prefixStartPadding CONSTANT)
    Q_PROPERTY(double defaultPrefixEndPadding READ defaultPrefixEndPadding CONSTANT)
    Q_PROPERTY(double suffixTextEndPadding READ suffixTextEndPadding CONSTANT)
    Q_PROPERTY(double revealTargetSize READ revealTargetSize CONSTANT)

public:
    enum class Variant { Plain, PlainForm, Password, PasswordForm };
    Q_ENUM(Variant)

    static constexpr double kPrefixStartPadding = 10;
    static constexpr double kDefaultPrefixEndPadding = 6;
    static constexpr double kPrefixControlGap = 6;
    static constexpr double kSuffixTextEndPadding = 10;
    static constexpr double kRevealTargetSize = 40;

    static double prefixStartPadding() { return kPrefixStartPadding; }
    static double defaultPrefixEndPadding() { return kDefaultPrefixEndPadding; }
    static double suffixTextEndPadding() { return kSuffixTextEndPadding; }
    static double revealTargetSize() { return kRevealTargetSize; }

    // Obscured text selects a password variant, a validator a form variant.
    Q_INVOKABLE static quorvalin::AppLabeledTextFieldRules::Variant variant(bool obscureText, bool hasValidator);
    Q_INVOKABLE static bool isFormVariant(quorvalin::AppLabeledTextFieldRules::Variant variant);
    Q_INVOKABLE static bool hasPrefix(const QString &prefixText, bool hasPrefixLeading, bool hasPrefixTrailing);
    Q_INVOKABLE static bool hasSuffix(bool hasSuffixBuilder, bool hasSuffix, const QString &suffixText);
    // The gap between the two prefix controls: 6 when both are there, else none.
    Q_INVOKABLE static double prefixControlGap(bool hasPrefixLeading, bool hasPrefixTrailing);
    // Password fields end in the reveal control unless they have a suffix.
    Q_INVOKABLE static bool showsRevealControl(bool obscureText, bool hasSuffix);
    // Whether the field is in the error state. Plain variants show errorText when non-empty;
    // form variants show the forced error (errorText, possibly empty) while forceErrorText is
    // set, else the validator's last failure, and never errorText alone.
    Q_INVOKABLE static bool showsError(quorvalin::AppLabeledTextFieldRules::Variant variant, const QString &errorText,
                                       bool forceErrorText, bool validatorFailed);
    // The error's text (untranslated) when showsError.
    Q_INVOKABLE static QString errorMessage(quorvalin::AppLabeledTextFieldRules::Variant variant,
                                            const QString &errorText, bool forceErrorText, bool validatorFailed,
                                            const QString &validatorError);
    // The reveal button's accessibility label in the interface language (a locale name such as
    // "tr_TR"; German, Turkish, else English).
    Q_INVOKABLE static QString revealLabel(bool textHidden, const QString &localeName);
};

} // namespace quorvalin
