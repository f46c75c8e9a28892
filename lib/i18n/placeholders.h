#pragma once
// Placeholders in catalog texts: an upper-case name in braces ({PRODUCT}) replaced by a run-time
// value after the lookup. No escapes, no nesting; a placeholder matches only as a whole, exactly.

#include <map>
#include <string>

namespace libi18nlite {

// Placeholder (braces included) to its value, applied in ascending key order.
using PlaceholderMap = std::map<std::wstring, std::wstring>;

// Every occurrence of `placeholder` replaced by `value`, left to right; inserted values are never
// searched again. An empty placeholder leaves the text unchanged.
std::wstring ReplaceAll(const std::wstring& text, const std::wstring& placeholder, const std::wstring& value);
void ReplaceAllInPlace(std::wstring& text, const std::wstring& placeholder, const std::wstring& value);

// ReplaceAll for each key in map order, each on the previous result: a value inserted for one key
// is searched for the keys that follow it.
std::wstring ApplyPlaceholders(const std::wstring& text, const PlaceholderMap& placeholders);

}  // namespace libi18nlite
