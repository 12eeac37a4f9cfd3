#pragma once

#include <QString>

#include <optional>

// The conversions every stored value goes through when it is read.
namespace orvin::convert {

// The longest leading decimal number of the text (leading blanks skipped, optional sign,
// digits, optional fraction); 0 when there is none.
double numericValue(const QString& text);

// Round half to even, as integer conversion of a stored value does; values beyond the 64-bit
// range (and NaN, as 0) stop at its ends.
qint64 roundHalfEven(double value);

// True for a non-zero number or the word "True" in any case.
bool toBoolean(const QString& text);

// The text as a whole number when all of it (blanks around it aside) is a number that fits
// in 16 bits, rounded half to even; nothing otherwise. This is the strict conversion whose
// failure stops the load at start.
std::optional<qint16> toInt16(const QString& text);

// Shortest decimal form: 3 rather than 3.0, 4.5 rather than 4.50.
QString shortestDecimal(double value);

} // namespace orvin::convert
