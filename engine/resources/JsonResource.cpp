/*
 * Finds a resource, reads its text and parses it, logging a failure of either step and returning
 * nothing. A caller therefore holds a loaded JsonResource only with a parsed document in it.
 */
#include "engine/resources/JsonResource.h"

#include "engine/core/LogText.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace engine {

std::string JsonResource::Position(std::string_view text, std::size_t byteOffset) {
    return JsonText::Position(text, byteOffset);
}

std::optional<JsonResource> JsonResource::Load(std::string_view path, std::string_view kind) {
    auto file = Resources::Find(path);
    std::optional<std::string> text = file ? Resources::LoadText(path) : std::nullopt;
    // Text is set only when file is, so file can be dereferenced below.
    if (!text) {
        Log::Error(std::string(kind) + " \"" + LogText::Quote(path) + "\" not found");
        return std::nullopt;
    }
    JsonResource r;
    // A file found as "a/b.json" gets the label "b.json" and the stem "b".
    r.label = file->filename().string();
    r.stem = file->stem().string();
    JsonError error;
    std::optional<nlohmann::json> doc = JsonText::Parse(*text, error);
    if (!doc) {
        Log::Error(r.label + ": not valid JSON at " + error.position + ": " + error.reason);
        return std::nullopt;
    }
    r.doc = std::move(*doc);
    return r;
}

}  // namespace engine
