/*
 * Derives a labelled field's variant, prefix and suffix presence, error state and reveal label
 * from plain flags and strings. variant folds two flags into one value, and isFormVariant reads
 * the validator half back for showsError and errorMessage. errorMessage asks showsError first, so
 * a text is returned only in the error state.
 */
#include "common/app_input/app_labeled_text_field_rules.h"

namespace quorvalin {

AppLabeledTextFieldRules::Variant AppLabeledTextFieldRules::variant(bool obscureText, bool hasValidator)
{
    if (obscureText)
        return hasValidator ? Variant::PasswordForm : Variant::Password;
    return hasValidator ? Variant::PlainForm : Variant::Plain;
}

bool AppLabeledTextFieldRules::isFormVariant(Variant variant)
{
    return variant == Variant::PlainForm || variant == Variant::PasswordForm;
}

bool AppLabeledTextFieldRules::hasPrefix(const QString &prefixText, bool hasPrefixLeading, bool hasPrefixTrailing)
{
    return !prefixText.isEmpty() || hasPrefixLeading || hasPrefixTrailing;
}

bool AppLabeledTextFieldRules::hasSuffix(bool hasSuffixBuilder, bool hasSuffix, const QString &suffixText)
{
    return hasSuffixBuilder || hasSuffix || !suffixText.isEmpty();
}

double AppLabeledTextFieldRules::prefixControlGap(bool hasPrefixLeading, bool hasPrefixTrailing)
{
    // Prefix text does not count here, only the two controls.
    return hasPrefixLeading && hasPrefixTrailing ? kPrefixControlGap : 0;
}

bool AppLabeledTextFieldRules::showsRevealControl(bool obscureText, bool hasSuffix)
{
    return obscureText && !hasSuffix;
}

bool AppLabeledTextFieldRules::showsError(Variant variant, const QString &errorText, bool forceErrorText,
                                          bool validatorFailed)
{
    if (!isFormVariant(variant))
        return !errorText.isEmpty();
    return forceErrorText || validatorFailed;
}

QString AppLabeledTextFieldRules::errorMessage(Variant variant, const QString &errorText, bool forceErrorText,
                                               bool validatorFailed, const QString &validatorError)
{
    if (!showsError(variant, errorText, forceErrorText, validatorFailed))
        return {};
    // A forced error wins over the validator's: with both set, errorText is returned even when
    // empty, so a field can be in the error state without a message.
    if (!isFormVariant(variant) || forceErrorText)
        return errorText;
    return validatorError;
}

QString AppLabeledTextFieldRules::revealLabel(bool textHidden, const QString &localeName)
{
    // Only the first two letters count: de_AT gives de, while fr_FR or an empty name falls through
    // to English.
    const QString languageCode = localeName.left(2);
    if (languageCode == QLatin1String("tr"))
        return textHidden ? QStringLiteral("Şifreyi göster") : QStringLiteral("Şifreyi gizle");
    if (languageCode == QLatin1String("de"))
        return textHidden ? QStringLiteral("Passwort anzeigen") : QStringLiteral("Passwort verbergen");
    return textHidden ? QStringLiteral("Show password") : QStringLiteral("Hide password");
}

} // namespace quorvalin
