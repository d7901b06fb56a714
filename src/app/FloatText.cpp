/*
 * Converts floats to text and back so that every finite value survives the round trip, whatever
 * the locale. Reading first checks the spelling and then lets a stream do the conversion; writing
 * tries more and more digits until reading gives the same float, then chooses between plain and
 * scientific form.
 */
#include "app/FloatText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {
constexpr int kMaxDigits = 9;  // enough for any float to read back exactly

bool IsDigit(char c) {
    // The cast is needed because a negative char is outside what `isdigit` accepts.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

size_t SkipDigits(const std::string& text, size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}
}  // namespace

// Accepts an optional minus, digits with at most one point, and an optional exponent. \"5.\",
// \".5\" and \"-1e+3\" pass; an empty text, \".\", \"+1\" and \"1e\" do not.
bool FloatText::WellFormed(const std::string& text) {
    size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    size_t end = SkipDigits(text, at);
    size_t digits = end - at;
    if (end < text.size() && text[end] == '.') {
        const size_t fraction = end + 1;
        end = SkipDigits(text, fraction);
        digits += end - fraction;
    }
    if (digits == 0) {
        return false;
    }
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        // Steps over the sign of the exponent if there is one. In \"2e-7\" the digits start at
        // index 3; in \"2e-\" none follow, so it is refused.
        at = end + 1 < text.size() && (text[end + 1] == '+' || text[end + 1] == '-') ? end + 2 : end + 1;
        end = SkipDigits(text, at);
        if (end == at) {
            return false;
        }
    }
    return end == text.size();
}

bool FloatText::Parse(const std::string& text, float* value) {
    if (!WellFormed(text)) {
        return false;
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    float read = 0;
    in >> read;
    // The stream must have used the whole text, and a value too large for a float, such as 1e99,
    // is refused.
    if (in.fail() || !in.eof() || !std::isfinite(read)) {
        return false;
    }
    const size_t exponent = text.find_first_of("eE");
    // Only the digits before the exponent tell a true zero from a lost one: \"0e5\" is zero, while
    // \"1e-99\" is not. Without an exponent the whole text is searched.
    const bool nonZero = text.substr(0, exponent).find_first_of("123456789") != std::string::npos;
    if (read == 0 && nonZero) {
        return false;  // too small for a float: refused rather than read as zero
    }
    *value = read;
    return true;
}

std::string FloatText::Shortest(float value) {
    std::string text;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        // Scientific form has one digit before the point, so a precision of `digits - 1` gives
        // `digits` in all. 0.1 stops at the first try, with \"1e-01\".
        out << std::scientific << std::setprecision(digits - 1) << value;
        text = out.str();
        float back = 0;
        if (Parse(text, &back) && back == value) {
            break;
        }
    }
    return Plain(value, text);
}

// "d.ddde+XX" as plain digits when that is no longer; a whole number is written as exactly as it is held.
std::string FloatText::Plain(float value, const std::string& scientific) {
    const size_t e = scientific.find('e');
    if (e == std::string::npos) {
        return scientific;  // not a finite number
    }
    const bool negative = scientific[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') {
            digits += scientific[i];
        }
    }
    const long exponent = std::strtol(scientific.c_str() + e + 1, nullptr, 10);
    const long count = static_cast<long>(digits.size());
    std::string plain;
    if (exponent < 0) {
        // 1.5e-03 has the digits \"15\" and needs two zeros after the point, giving \"0.0015\".
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        // Printed from the value, since padding the digits with zeros could name another number:
        // 1.2345679e+08 would become 123456790, while the float holds 123456792.
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(0) << std::fabs(value);
        plain = out.str();
    } else {
        // The point goes after `exponent + 1` digits: 1.25e+01 becomes \"12.5\".
        plain = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    }
    if (negative) {
        plain.insert(0, "-");
    }
    // A tie goes to the plain form: 10000 is as long as \"1e+04\" and stays plain, while 100000 is
    // written \"1e+05\".
    return plain.size() <= scientific.size() ? plain : scientific;
}
