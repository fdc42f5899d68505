#include "engine/resources/JsonText.h"

#include <algorithm>

#include "engine/core/LogText.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds the document as the library does, but keeps the position of the first error instead of
// throwing (the library's own exceptions for numbers out of range carry no position).
class PositionedDomParser : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    PositionedDomParser(json& result, JsonError& error)
        : nlohmann::detail::json_sax_dom_parser<json>(result, false), _error(error) {}

    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& ex) {
        _error.byte = position;
        _error.reason = Reason(ex.what());
        return false;
    }

private:
    // The library's text after its id and position prefix, e.g. "[json.exception.parse_error.101]
    // parse error at line 1, column 2: syntax error ..." gives "syntax error ...".
    static std::string Reason(std::string_view what) {
        if (what.rfind("[json.exception.", 0) == 0) {
            std::size_t close = what.find("] ");
            if (close != std::string_view::npos) what.remove_prefix(close + 2);
        }
        if (what.rfind("parse error", 0) == 0) {
            std::size_t colon = what.find(": ");
            if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
        }
        return QuoteLastRead(what);
    }

    // The library repeats the token it stopped in ("last read: '...'"), which may be the whole
    // rest of a huge text; callers put the reason into log lines.
    static std::string QuoteLastRead(std::string_view reason) {
        constexpr std::string_view open = "last read: '";
        const std::size_t start = reason.find(open);
        if (start == std::string_view::npos) return std::string(reason);
        const std::size_t from = start + open.size();
        std::size_t end = reason.rfind("'; expected ");
        if (end == std::string_view::npos || end < from) end = reason.rfind('\'');
        if (end == std::string_view::npos || end < from) end = reason.size();
        return std::string(reason.substr(0, from)) + LogText::Quote(reason.substr(from, end - from)) +
               std::string(reason.substr(end));
    }

    JsonError& _error;
};

// The offset of the first bracket that opens a level deeper than `maxDepth`, if any. Strings are
// skipped so that brackets inside them do not count.
std::optional<std::size_t> TooDeepAt(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string JsonText::Position(std::string_view text, std::size_t byteOffset) {
    std::size_t offset = std::min(byteOffset, text.size());
    std::string_view before = text.substr(0, offset);
    std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    std::size_t lastBreak = before.rfind('\n');
    std::size_t column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, JsonError& error) {
    error = JsonError{};
    if (auto at = TooDeepAt(text, MaxDepth)) {
        error.byte = *at + 1;
        error.position = Position(text, *at);
        error.reason = "nested deeper than " + std::to_string(MaxDepth) + " levels";
        return std::nullopt;
    }
    json doc;
    PositionedDomParser sax(doc, error);
    bool ok = false;
    try {
        ok = json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const json::exception& e) {
        // Not expected with exceptions off, but an error must never escape as an abort.
        ok = false;
        if (error.reason.empty()) error.reason = e.what();
    }
    if (ok && error.reason.empty()) return doc;
    if (error.reason.empty()) error.reason = "not a JSON document";
    // The parser counts from 1 and names the character that broke the text.
    error.position = Position(text, error.byte > 0 ? error.byte - 1 : 0);
    return std::nullopt;
}

}  // namespace engine
