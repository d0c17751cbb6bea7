#include "core/utils/fixed_point_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace quorvalin {

namespace {

// Every finite double has at most 1074 binary-fraction digits, so this many decimals write
// its value exactly, without any rounding by the library.
constexpr int kExactDecimals = 1074;
constexpr int kMaxFractionDigits = 340;

} // namespace

QString FixedPointText::format(double value, int fractionDigits)
{
    if (!std::isfinite(value))
        return notANumberText();
    fractionDigits = std::clamp(fractionDigits, 0, kMaxFractionDigits);

    std::array<char, 310 + 1 + kExactDecimals> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::fixed, kExactDecimals);
    const std::string exact(buffer.data(), written.ptr);
    const std::size_t point = exact.find('.');

    // The kept digits as one decimal number without its point, then rounded up in magnitude
    // when the first dropped digit is 5 or more (the expansion is exact, so that is >= half).
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, std::size_t(fractionDigits));
    if (exact[point + 1 + std::size_t(fractionDigits)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
        if (i == 0 && digits[0] == '0')
            digits.insert(digits.begin(), '1');
    }

    const std::size_t integerLength = digits.size() - std::size_t(fractionDigits);
    std::string text = digits.substr(0, integerLength);
    if (fractionDigits > 0)
        text += '.' + digits.substr(integerLength);
    // A value that rounds to zero shows no sign ("-0.00" would read as a loss of nothing).
    const bool allZero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    if (std::signbit(value) && !allZero)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString FixedPointText::notANumberText()
{
    return QStringLiteral("\u2014");
}

double FixedPointText::round(double value, int fractionDigits)
{
    if (!std::isfinite(value))
        return value;
    bool ok = false;
    const double rounded = format(value, fractionDigits).toDouble(&ok);
    return ok ? rounded : value;
}

} // namespace quorvalin
