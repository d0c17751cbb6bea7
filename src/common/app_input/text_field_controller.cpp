/*
 * Stores one field's text and signals only real changes, which ends the echo between field and
 * controller.
 */
#include "common/app_input/text_field_controller.h"

namespace quorvalin {

TextFieldController::TextFieldController(QString text, QObject *parent) : QObject(parent), m_text(std::move(text)) {}

void TextFieldController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

} // namespace quorvalin
