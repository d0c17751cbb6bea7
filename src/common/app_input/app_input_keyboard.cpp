/*
 * Maps a keyboard type and the requested typing aids to Qt input method hints and autofill hints.
 * The effective functions and autofillHints consult isNumeric before they look at the request.
 * inputMethodHints goes through the effective functions, so both ways of asking agree on the aids
 * a type gets.
 */
#include "common/app_input/app_input_keyboard.h"

namespace quorvalin {

bool AppInputKeyboard::isNumeric(Type type)
{
    switch (type) {
    case Type::Number:
    case Type::SignedNumber:
    case Type::DecimalNumber:
    case Type::SignedDecimalNumber:
    case Type::Phone:
        return true;
    case Type::Text:
    case Type::Email:
    case Type::Url:
        return false;
    }
    // Reached only by a value outside the enum, which counts as not numeric.
    return false;
}

bool AppInputKeyboard::effectiveAutocorrect(Type type, bool requested)
{
    return requested && !isNumeric(type);
}

bool AppInputKeyboard::effectiveSuggestions(Type type, bool requested)
{
    return requested && !isNumeric(type);
}

bool AppInputKeyboard::effectivePersonalizedLearning(Type type, bool requested)
{
    return requested && !isNumeric(type);
}

QStringList AppInputKeyboard::autofillHints(Type type, bool obscured, const QStringList &requested)
{
    // Tested before obscured, so a hidden numeric field gets no password hint.
    if (isNumeric(type))
        return {};
    if (obscured && requested.isEmpty())
        return {QStringLiteral("password")};
    return requested;
}

int AppInputKeyboard::inputMethodHints(Type type, Capitalization capitalization, bool autocorrect, bool suggestions,
                                       bool personalizedLearning, bool obscured, bool multiline)
{
    // Number with no capitalization and every aid requested gives digits only, no auto uppercase,
    // no predictive text and sensitive data, because isNumeric turns the aids off.
    Qt::InputMethodHints hints;
    switch (type) {
    case Type::Number:
        hints |= Qt::ImhDigitsOnly;
        break;
    case Type::SignedNumber:
    case Type::DecimalNumber:
    case Type::SignedDecimalNumber:
        hints |= Qt::ImhFormattedNumbersOnly;
        break;
    case Type::Phone:
        hints |= Qt::ImhDialableCharactersOnly;
        break;
    case Type::Email:
        hints |= Qt::ImhEmailCharactersOnly;
        break;
    case Type::Url:
        hints |= Qt::ImhUrlCharactersOnly;
        break;
    case Type::Text:
        break;
    }
    switch (capitalization) {
    case Capitalization::None:
        hints |= Qt::ImhNoAutoUppercase;
        break;
    case Capitalization::Characters:
        hints |= Qt::ImhPreferUppercase;
        break;
    case Capitalization::Words:
    case Capitalization::Sentences:
        break;
    }
    // One Qt hint covers both aids, so refusing either turns prediction off.
    if (!effectiveAutocorrect(type, autocorrect) || !effectiveSuggestions(type, suggestions))
        hints |= Qt::ImhNoPredictiveText;
    if (!effectivePersonalizedLearning(type, personalizedLearning))
        hints |= Qt::ImhSensitiveData;
    // Hidden text gets these three whatever aids were requested.
    if (obscured)
        hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    if (multiline)
        hints |= Qt::ImhMultiLine;
    return hints.toInt();
}

} // namespace quorvalin
