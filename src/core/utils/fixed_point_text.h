#pragma once

#include <QString>

namespace quorvalin {

// Fixed-point text of a double with "." as decimal point, rounded half away from zero on the
// exact binary value: 0.125 gives "0.13" (exactly half), 1.005 gives "1.00" (stored just
// below the half), 46.005 gives "46.01" (stored just above). printf and QLocale round exact
// halves to even and are not used for this reason. Only for finite values.
namespace FixedPointText {

QString format(double value, int fractionDigits);
// The value rounded the same way, as a double (non-finite values come back unchanged).
double round(double value, int fractionDigits);
// The text shown in place of a value that is not a finite number.
QString notANumberText();

} // namespace FixedPointText

} // namespace quorvalin
