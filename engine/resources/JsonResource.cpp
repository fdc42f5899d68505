#include "engine/resources/JsonResource.h"

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

std::string JsonResource::Position(std::string_view text, std::size_t byteOffset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<JsonResource> JsonResource::Load(std::string_view path, std::string_view kind) {
    auto file = Resources::Find(path);
    std::optional<std::string> text = file ? Resources::LoadText(path) : std::nullopt;
    if (!text) {
        Log::Error(std::string(kind) + " \"" + std::string(path) + "\" not found");
        return std::nullopt;
    }
    std::optional<JsonResource> r = Parse(*text, file->filename().string());
    if (r) r->stem = file->stem().string();
    return r;
}

std::optional<JsonResource> JsonResource::Parse(std::string_view text, std::string_view label) {
    JsonResource r;
    r.label = std::string(label);
    r.stem = std::filesystem::path(r.label).stem().string();
    try {
        r.doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte nlohmann reports is one past the offending character.
        Log::Error(r.label + ": not valid JSON at " + Position(text, e.byte > 0 ? e.byte - 1 : 0));
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        // nlohmann reports a number too large for a double (1e400) this way, without a position.
        Log::Error(r.label + ": not valid JSON: a number is out of range");
        return std::nullopt;
    }
    return r;
}

}  // namespace engine
