#include "lib/i18n/catalog.h"

#include <rapidxml/rapidxml.hpp>
#include <utf8.h>

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace libi18nlite {

namespace {

MessageMap& GetCatalog() {
    static MessageMap catalog;
    return catalog;
}

std::wstring ToWide(const char* text, size_t size) {
    std::wstring wide;
    utf8::utf8to16(text, text + size, std::back_inserter(wide));
    return wide;
}

bool IsXmlWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether a run of character data was written with more than white space. `written` is where the
// run starts in the document as written: the parser decodes references in place, so the decoded run
// starts at the same offset, and the written one ends at the next '<'. A character reference counts
// as more than white space even when it stands for a blank: it is how a text that is only white
// space is written.
bool WrittenWithMoreThanWhiteSpace(const char* written) {
    for (; *written && *written != '<'; ++written) {
        if (!IsXmlWhiteSpace(*written)) return true;
    }
    return false;
}

// The element's first run of character data written with more than white space; empty if none.
// `parsed` is the parser's buffer and `written` an untouched copy of it.
std::wstring ElementText(const rapidxml::xml_node<char>& element, const char* parsed, const char* written) {
    for (auto* child = element.first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_data) continue;
        if (WrittenWithMoreThanWhiteSpace(written + (child->value() - parsed))) {
            return ToWide(child->value(), child->value_size());
        }
    }
    return std::wstring();
}

// RapidXml descends one recursion level per open element; a hostile document nested deeply enough
// would overflow the stack. A catalog is three levels deep, so anything beyond this is refused.
constexpr size_t kMaxElementDepth = 256;

// Walks the markup the way the parser will, counting open elements only (comments, CDATA, processing
// instructions and declarations skipped, quoted attribute values honoured), and throws RapidXml's
// error type when the nesting exceeds kMaxElementDepth. Malformed text is left for the parser.
void CheckElementDepth(const char* text) {
    auto skipPast = [](const char* at, const char* terminator) {
        const char* end = std::strstr(at, terminator);
        return end ? end + std::strlen(terminator) : at + std::strlen(at);
    };
    size_t depth = 0;
    for (const char* at = std::strchr(text, '<'); at; at = std::strchr(at, '<')) {
        if (std::strncmp(at, "<!--", 4) == 0) {
            at = skipPast(at + 4, "-->");
        } else if (std::strncmp(at, "<![CDATA[", 9) == 0) {
            at = skipPast(at + 9, "]]>");
        } else if (at[1] == '?') {
            at = skipPast(at + 2, "?>");
        } else if (at[1] == '!') {
            at = skipPast(at + 2, ">");
        } else if (at[1] == '/') {
            if (depth > 0) --depth;
            at = skipPast(at + 2, ">");
        } else {
            char quote = 0;
            const char* end = at + 1;
            for (; *end && (quote || *end != '>'); ++end) {
                if (quote ? *end == quote : (*end == '"' || *end == '\'')) quote = quote ? 0 : *end;
            }
            if (!*end) return;
            if (end[-1] != '/' && ++depth > kMaxElementDepth) {
                throw rapidxml::parse_error("element nesting too deep", const_cast<char*>(at));
            }
            at = end + 1;
        }
    }
}

}  // namespace

MessageMap ReadCatalog(const std::string& bytes) {
    // The whole document is validated as UTF-8 first, so that every error class of UTF8-CPP surfaces
    // before parsing. The parse itself runs over the UTF-8 bytes: RapidXml's character classes look
    // at one byte, so a UTF-16 parse would read a character such as U+043C as '<'.
    std::wstring validated;
    utf8::utf8to16(bytes.begin(), bytes.end(), std::back_inserter(validated));

    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    size_t start = 0;
    if (bytes.compare(0, 3, kByteOrderMark) == 0) start = 3;
    std::vector<char> buffer(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
    buffer.push_back('\0');

    // Only one mark is dropped; a second one is text before the root element. RapidXml would
    // silently skip it, so it is refused here with the error the parser gives for such text.
    if (bytes.compare(start, 3, kByteOrderMark) == 0) throw rapidxml::parse_error("expected <", buffer.data());

    CheckElementDepth(buffer.data());
    const std::vector<char> written = buffer;
    rapidxml::xml_document<char> document;
    document.parse<rapidxml::parse_default>(buffer.data());

    rapidxml::xml_node<char>* language = document.first_node("language");
    if (!language) throw std::runtime_error("No xml node found");
    rapidxml::xml_node<char>* messages = language->first_node("messages");
    if (!messages) throw std::runtime_error("No xml node found");

    MessageMap map;
    for (auto* message = messages->first_node("message"); message; message = message->next_sibling("message")) {
        rapidxml::xml_attribute<char>* id = message->first_attribute("id");
        if (!id) throw std::runtime_error("No attribute found");
        std::wstring key = UnescapeCatalogText(ToWide(id->value(), id->value_size()));
        std::wstring text = UnescapeCatalogText(ElementText(*message, buffer.data(), written.data()));
        map.emplace(std::move(key), std::move(text));  // the first occurrence of an id wins
    }
    return map;
}

void InstallCatalog(MessageMap messages) { GetCatalog() = std::move(messages); }

std::wstring Translate(const std::wstring& id) {
    const MessageMap& catalog = GetCatalog();
    auto found = catalog.find(id);
    return found == catalog.end() ? id : found->second;
}

bool HasTranslation(const std::wstring& id) { return GetCatalog().count(id) != 0; }

std::wstring UnescapeCatalogText(const std::wstring& text) {
    std::wstring result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\\') {
            result += text[i];
            continue;
        }
        if (++i == text.size()) break;  // a lone backslash at the end is dropped
        switch (text[i]) {
            case L'n': result += L'\n'; break;
            case L'r': result += L'\r'; break;
            case L't': result += L'\t'; break;
            case L'"': result += L'"'; break;
            case L'\'': result += L'\''; break;
            case L'\\': result += L'\\'; break;
            default: break;  // unknown escape: both characters are dropped
        }
    }
    return result;
}

}  // namespace libi18nlite
