/*
 * Parses stored text for the settings loader: numberLength measures a leading decimal number,
 * which numericValue converts leniently and toInt16 strictly, the latter rounding through
 * roundHalfEven.
 */
#include "app/Conversions.h"

#include <cmath>
#include <limits>

namespace orvin::convert {
namespace {

// Length of the number at the start of text from position start, or 0.
qsizetype numberLength(const QString& text, qsizetype start)
{
    qsizetype i = start;
    // Only ASCII digits count, since isDigit alone also accepts digits of other scripts.
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    qsizetype digits = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        qsizetype fraction = 0;
        qsizetype j = i + 1;
        while (j < text.size() && text[j].isDigit() && text[j].unicode() < 128) {
            ++j;
            ++fraction;
        }
        // A point joins the number only beside a digit: "5." and ".5" count, while a lone "." does
        // not.
        if (fraction > 0 || digits > 0) {
            digits += fraction;
            i = j;
        }
    }
    // A bare sign is no number: "+" and "-." both give 0.
    return digits > 0 ? i - start : 0;
}

qsizetype skipBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    return i;
}

} // namespace

double numericValue(const QString& text)
{
    const qsizetype start = skipBlanks(text);
    const qsizetype length = numberLength(text, start);
    // For "  12.5kg" two blanks are skipped, four characters measured, and 12.5 returned; "abc"
    // gives 0.0.
    return length == 0 ? 0.0 : text.mid(start, length).toDouble();
}

qint64 roundHalfEven(double value)
{
    // Converting a double beyond the 64-bit range is undefined; such values stop at the ends.
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (std::isnan(value))
        return 0;
    // Under the default rounding mode ties go to even: 2.5 gives 2, 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // 2^63 is exact as a double and already too large, while -2^63 still fits, hence >= above and
    // < below.
    if (rounded >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (rounded < -kLimit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(rounded);
}

bool toBoolean(const QString& text)
{
    // "true " counts, "0.0" and "yes" do not.
    return text.trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || numericValue(text) != 0.0;
}

std::optional<qint16> toInt16(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The whole trimmed text must be the number, so "12a" and "" give nothing.
    if (trimmed.isEmpty() || numberLength(trimmed, 0) != trimmed.size())
        return std::nullopt;
    const qint64 rounded = roundHalfEven(trimmed.toDouble());
    // "40000" gives nothing; "2.5" gives 2.
    if (rounded < std::numeric_limits<qint16>::min() || rounded > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(rounded);
}

QString shortestDecimal(double value)
{
    // Fifteen significant digits with 'g' drop trailing zeros and hide binary noise: 0.1 + 0.2
    // shows as 0.3.
    return QString::number(value, 'g', 15);
}

} // namespace orvin::convert
