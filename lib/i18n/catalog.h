#pragma once
// The string catalog: every text the installer shows, looked up by id. One process-wide catalog is
// filled once at start-up and only read afterwards (from any thread, without locking).

#include <map>
#include <string>

namespace libi18nlite {

using MessageMap = std::map<std::wstring, std::wstring>;

// Decodes the catalog document (UTF-8, with or without byte-order mark) into a map of id to text.
// Throws UTF8-CPP's errors for bad UTF-8, RapidXml's parse_error for malformed XML, and
// std::runtime_error "No xml node found" / "No attribute found" for a document of the wrong shape.
// Elements nested more than 256 deep are refused with parse_error "element nesting too deep", since
// the parser's recursion would otherwise exhaust the stack.
MessageMap ReadCatalog(const std::string& bytes);

// Makes `messages` the whole content of the process-wide catalog. Call once, before other threads exist.
void InstallCatalog(MessageMap messages);

// The catalog's text for `id`, or `id` itself when the catalog lacks it.
std::wstring Translate(const std::wstring& id);
// True when the catalog holds `id`, even with an empty text.
bool HasTranslation(const std::wstring& id);

// Resolves the backslash escapes of catalog ids and texts (\n \r \t \" \' \\); any other escaped
// character is dropped with its backslash, and so is a final lone backslash.
std::wstring UnescapeCatalogText(const std::wstring& text);

// The member form of the lookups, held by value by window classes that translate their controls.
class CDefaultTranslator {
public:
    std::wstring Translate(const std::wstring& id) const { return libi18nlite::Translate(id); }
    bool HasTranslation(const std::wstring& id) const { return libi18nlite::HasTranslation(id); }
};

}  // namespace libi18nlite
