#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvalin {

// E-mail action links reach the program from outside (its start argument, a second start that
// hands its link over): the text is accepted only when it is a short action link of this
// application. What is refused is named by its reason only, never by its text: the code in a
// link is a credential until it is used.
namespace AuthActionLinkInput {

// The longest accepted link in UTF-8 bytes; a link the cloud layer writes is far shorter.
inline constexpr qsizetype kMaxBytes = 2048;

enum class Refusal {
    None,
    TooLong,
    NotText,
    NotALink,
};

struct Checked {
    // The link as received, when accepted.
    std::optional<QString> link;
    Refusal refusal = Refusal::None;
};

Checked check(const QByteArray &utf8);
// The reason for a debug line ("longer than 2048 bytes", ...); empty for None.
QString describe(Refusal refusal);

} // namespace AuthActionLinkInput

} // namespace quorvalin
