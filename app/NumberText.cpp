#include "app/NumberText.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {

// from_chars takes no leading '+'; the command line and scripts may write one ("clock +60").
std::string_view dropPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

}  // namespace

std::optional<int64_t> NumberText::integer(std::string_view text) {
    text = dropPlus(text);
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> NumberText::real(std::string_view text) {
    text = dropPlus(text);
    if (text.empty()) return std::nullopt;
    // Only digits, one sign, a point and an exponent: from_chars alone would take "inf" and "nan".
    for (char c : text) {
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!ok) return std::nullopt;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<eng::Size> NumberText::size(std::string_view text) {
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    std::string_view w = text.substr(0, x), h = text.substr(x + 1);
    // Signs are not part of a size.
    if (w.empty() || h.empty() || w.front() == '+' || h.front() == '+' || w.front() == '-' || h.front() == '-')
        return std::nullopt;
    auto wi = integer(w), hi = integer(h);
    if (!wi || !hi || *wi < 1 || *hi < 1 || *wi > 16384 || *hi > 16384) return std::nullopt;
    return eng::Size(static_cast<float>(*wi), static_cast<float>(*hi));
}

}  // namespace app
