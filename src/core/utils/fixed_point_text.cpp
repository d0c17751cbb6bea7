#include "core/utils/fixed_point_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace quorvalin {

namespace {

// Every finite double has at most 1074 binary-fraction digits, so this many decimals write
// its value exactly, without any rounding by the library.
constexpr int kExactDecimals = 1074;
constexpr int kMaxFractionDigits = 340;

// Exact powers of ten for the quick path of round().
constexpr std::array<double, 16> kFixedPointPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// round() without text for the usual prices and lengths. |value| * 10^digits is computed with an
// error of at most half a unit in its last place, below 2^-22 while it stays under 2^31. When its
// fraction is more than 2^-20 away from one half, that error cannot change which way it rounds
// (a fraction just below 0 or 1 rounds to the same integer as the exact one), so the rounded
// integer is the one the text would show, and dividing it by the exact power of ten gives the
// nearest double to that text, as parsing it does. Other values return nullopt.
std::optional<double> fixedPointQuickRound(double value, int fractionDigits)
{
    if (fractionDigits < 0 || fractionDigits >= int(kFixedPointPowersOfTen.size()))
        return std::nullopt;
    const double scale = kFixedPointPowersOfTen[std::size_t(fractionDigits)];
    const double scaled = std::fabs(value) * scale;
    if (!(scaled < 2147483648.0))
        return std::nullopt;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= 0x1p-20)
        return std::nullopt;
    const double units = fraction > 0.5 ? whole + 1 : whole;
    if (units == 0)
        return 0.0; // the text of a zero result has no sign
    const double magnitude = units / scale;
    return std::signbit(value) ? -magnitude : magnitude;
}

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
    if (const std::optional<double> quick = fixedPointQuickRound(value, fractionDigits))
        return *quick;
    bool ok = false;
    const double rounded = format(value, fractionDigits).toDouble(&ok);
    return ok ? rounded : value;
}

} // namespace quorvalin
