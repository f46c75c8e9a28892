#include "lib/i18n/placeholders.h"

namespace libi18nlite {

std::wstring ReplaceAll(const std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
    if (placeholder.empty()) return text;
    std::wstring result;
    size_t copied = 0;
    for (size_t found = text.find(placeholder); found != std::wstring::npos;
         found = text.find(placeholder, copied)) {
        result.append(text, copied, found - copied);
        result += value;
        copied = found + placeholder.size();
    }
    if (copied == 0) return text;
    result.append(text, copied, std::wstring::npos);
    return result;
}

void ReplaceAllInPlace(std::wstring& text, const std::wstring& placeholder, const std::wstring& value) {
    text = ReplaceAll(text, placeholder, value);
}

std::wstring ApplyPlaceholders(const std::wstring& text, const PlaceholderMap& placeholders) {
    std::wstring result = text;
    for (const auto& [placeholder, value] : placeholders) ReplaceAllInPlace(result, placeholder, value);
    return result;
}

}  // namespace libi18nlite
