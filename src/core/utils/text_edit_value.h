#pragma once

#include <QString>

namespace quorvalin {

// The state of a text field as an input formatter sees it: the text and the selection
// (a collapsed selection is the caret).
struct TextEditValue {
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;

    static TextEditValue withCaretAtEnd(const QString &text)
    {
        return {text, int(text.size()), int(text.size())};
    }

    bool operator==(const TextEditValue &) const = default;
};

} // namespace quorvalin
