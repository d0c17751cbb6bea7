#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What a text field asks of the keyboard: the keyboard kind and the typing aids become Qt input
// method hints. Numeric keyboards (numbers with or without sign and decimals, phone) take no
// autocorrect, suggestions, personalised learning or autofill hints, whatever the caller asked.
// Stateless; QML calls the same functions on the singleton.
class AppInputKeyboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Type { Text, Number, SignedNumber, DecimalNumber, SignedDecimalNumber, Phone, Email, Url };
    Q_ENUM(Type)
    enum class Capitalization { None, Words, Sentences, Characters };
    Q_ENUM(Capitalization)

    Q_INVOKABLE static bool isNumeric(quorvalin::AppInputKeyboard::Type type);
    // The aids the keyboard gets: false for numeric keyboards, else what was asked.
    Q_INVOKABLE static bool effectiveAutocorrect(quorvalin::AppInputKeyboard::Type type, bool requested);
    Q_INVOKABLE static bool effectiveSuggestions(quorvalin::AppInputKeyboard::Type type, bool requested);
    Q_INVOKABLE static bool effectivePersonalizedLearning(quorvalin::AppInputKeyboard::Type type, bool requested);
    // Empty for numeric keyboards; ["password"] for a password field given none; else requested.
    Q_INVOKABLE static QStringList autofillHints(quorvalin::AppInputKeyboard::Type type, bool obscured,
                                                 const QStringList &requested);
    // Qt::InputMethodHints for TextInput/TextEdit.inputMethodHints.
    Q_INVOKABLE static int inputMethodHints(quorvalin::AppInputKeyboard::Type type,
                                            quorvalin::AppInputKeyboard::Capitalization capitalization,
                                            bool autocorrect, bool suggestions, bool personalizedLearning,
                                            bool obscured, bool multiline = false);
};

} // namespace quorvalin
