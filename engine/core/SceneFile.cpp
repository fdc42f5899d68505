/*
 * Turns JSON scene and template files into objects of a World, and objects back into JSON. Loading
 * parses the text, then a Builder makes the object trees and afterwards fills in component fields,
 * when the ids they refer to are known. A scene is woken only after it is built and its hooks have
 * run; a template is stored in the world under its path and reused. Mistakes inside a document are
 * logged with the object's name and loading goes on without the bad part. LoadSceneAsync reads and
 * parses apart from the world, and builds in an end-of-frame callback.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/LogText.h"
#include "engine/core/WorkerPool.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonMembers.h"
#include "engine/resources/JsonNumber.h"
#include "engine/resources/JsonResource.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds one document in two passes and resolves references for the fields it reads. One Builder
// serves one document, since the ids and the postponed fields gather in it.
class Builder final : public RefResolver {
public:
    Builder(World& world, std::string_view label, bool asTemplate)
        : _world(world), _label(label), _asTemplate(asTemplate) {}

    // Fields wait until all trees exist, so a field of the first object may refer to an object or
    // component that appears later in the file. A document without an "objects" array gives no
    // roots.
    std::vector<SceneObject*> Build(const json& doc) {
        std::vector<SceneObject*> roots;
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            Error("the file must be an object with an \"objects\" array");
            return roots;
        }
        for (const json& def : doc["objects"]) {
            if (SceneObject* o = CreateTree(def, nullptr)) roots.push_back(o);
        }
        for (auto& pending : _pendingFields) ApplyFields(pending);
        return roots;
    }

    // Gives the live object behind a reference. An id is looked up among those of this document
    // only, while a template path may load another file in the middle of this build. Failure
    // returns null with the reason in `error`, which ApplyFields logs together with the field's
    // name.
    Object* ResolveRef(const json& value, std::string& error) override {
        if (value.is_object() && value.contains("ref")) {
            const json& id = value["ref"];
            std::optional<long long> checked = JsonNumber::Get<long long>(id);
            if (!checked) return error = "\"ref\" must be a whole number", nullptr;
            auto it = _ids.find(*checked);
            if (it == _ids.end()) return error = "dangling reference: no object or component has id " + id.dump(), nullptr;
            return it->second;
        }
        if (value.is_object() && value.contains("template")) {
            if (!value["template"].is_string()) return error = "\"template\" must be a path", nullptr;
            std::string path = value["template"].get<std::string>();
            // The reference points at the shared template object itself; no instance is made,
            // unlike the "template" entry of an object.
            SceneObject* t = SceneFile::LoadTemplate(_world, path);
            if (!t) return error = "template \"" + path + "\" could not be loaded", nullptr;
            return t;
        }
        error = "expected {\"ref\": id}, {\"template\": \"path\"} or null";
        return nullptr;
    }

    // With several matching components, the first in the object's own order wins.
    Object* FindComponentOn(Object* sceneObject, bool (*matches)(Object*)) override {
        auto* so = dynamic_cast<SceneObject*>(sceneObject);
        if (!so) return nullptr;
        for (const auto& c : so->Components())
            if (matches(c.get())) return c.get();
        return nullptr;
    }

private:
    // Fields put off until the second pass. `fields` points into the parsed document, so the
    // document must stay alive and unchanged until Build returns.
    struct PendingFields {
        Component* component;
        const json* fields;
        std::string objectName;
    };

    void Error(const std::string& text) { Log::Error(std::string(_label) + ": " + text); }

    // Makes an object or component known to references. The id is optional, and both kinds share
    // one number range, so a component may not reuse its object's id.
    void Register(const json& def, Object* o, const std::string& objectName) {
        if (!def.contains("id")) return;
        std::optional<long long> checked = JsonNumber::Get<long long>(def["id"]);
        if (!checked) {
            Error("object '" + objectName + "': \"id\" must be " + JsonNumber::Expected<long long>());
            return;
        }
        long long id = *checked;
        // emplace does not overwrite: if two entries claim id 7, the error is logged and {"ref":
        // 7} keeps meaning the first.
        if (!_ids.emplace(id, o).second) Error("object '" + objectName + "': id " + std::to_string(id) + " is used twice");
    }

    // Returns true only when `out` was replaced. An absent key gives false silently, a bad value
    // gives false after a logged error, and in both cases `out` is untouched.
    bool ReadVector(const json& def, const char* key, Vector3& out, const std::string& objectName) {
        if (!def.contains(key)) return false;
        const json& v = def[key];
        if (!v.is_array() || v.size() < 2 || v.size() > 3 || !v[0].is_number() || !v[1].is_number() ||
            (v.size() == 3 && !v[2].is_number())) {
            Error("object '" + objectName + "', field '" + key + "': expected [x, y] or [x, y, z]");
            return false;
        }
        // The third number starts as the present z, so [2, 3] read over (0, 0, 5) gives (2, 3, 5).
        // Collecting the numbers here first keeps a bad second one from leaving `out` half
        // changed.
        float xyz[3] = {0, 0, out.z};
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::optional<float> f = JsonNumber::Get<float>(v[i]);
            if (!f) {
                Error("object '" + objectName + "', field '" + key + "': expected " + JsonNumber::Expected<float>() +
                      ", got " + v[i].dump());
                return false;
            }
            xyz[i] = *f;
        }
        out = Vector3(xyz[0], xyz[1], xyz[2]);
        return true;
    }

    // Makes one object with its components and children, and returns null only if the entry is not
    // an object or its template cannot be had; the children below it are then not read either. A
    // bad value in a single field is logged and the object keeps what it had. `depth` is 1 for a
    // root.
    SceneObject* CreateTree(const json& def, SceneObject* parent, std::size_t depth = 1) {
        if (!def.is_object()) {
            Error(std::string("an object entry must be a JSON object") + (parent ? " (child of '" + parent->Name() + "')" : ""));
            return nullptr;
        }
        std::string name = def.contains("name") && def["name"].is_string() ? def["name"].get<std::string>() : "Object";
        SceneObject* o = nullptr;
        // The rest of the entry is laid over the instance: its fields replace the template's
        // values, and its components and children are added to those the template brought.
        if (def.contains("template")) {
            o = InstanceOfTemplate(def, parent, name);
            if (!o) return nullptr;
        } else {
            o = _world.CreateDormantObject(name, parent, _asTemplate);
        }
        Register(def, o, name);
        if (def.contains("tag")) {
            if (def["tag"].is_string())
                o->SetTag(def["tag"].get<std::string>());
            else
                Error("object '" + name + "', field 'tag': expected a text");
        }
        if (def.contains("layer")) {
            if (std::optional<int> layer = JsonNumber::Get<int>(def["layer"]))
                o->SetLayer(*layer);
            else
                Error("object '" + name + "', field 'layer': expected " + JsonNumber::Expected<int>());
        }
        if (def.contains("active")) {
            if (def["active"].is_boolean())
                o->SetActive(def["active"].get<bool>());
            else
                Error("object '" + name + "', field 'active': expected true or false");
        }
        Transform& t = o->GetTransform();
        // Reading starts from the current value, so an instance keeps its template's position
        // where the entry gives none, and its z where the entry gives only two numbers.
        Vector3 p = t.LocalPosition();
        if (ReadVector(def, "position", p, name)) t.SetLocalPosition(p);
        Vector3 s = t.LocalScale();
        if (ReadVector(def, "scale", s, name)) t.SetLocalScale(s);
        if (def.contains("rotation")) {
            if (std::optional<float> degrees = JsonNumber::Get<float>(def["rotation"]))
                t.SetLocalRotation(*degrees);
            else
                Error("object '" + name + "', field 'rotation': expected degrees (" + JsonNumber::Expected<float>() + ")");
        }
        // Only reports the wrong type; the loops further down test again and pass over such a
        // value.
        for (const char* key : {"components", "children"}) {
            if (def.contains(key) && !def[key].is_array()) Error("object '" + name + "', field '" + key + "': expected an array");
        }
        // A key the loader learns to read must be added to this list too, or files using it log an
        // error. Unknown keys do not stop the object from loading.
        for (const std::string& key :
             JsonMembers::UnknownKeysOf(def, {"id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                                              "components", "children", "template"}))
            Error("object '" + name + "': unknown field '" + key + "'");

        if (def.contains("components") && def["components"].is_array()) {
            for (const json& cdef : def["components"]) AddComponent(o, cdef, name);
        }
        if (def.contains("children") && def["children"].is_array() && !def["children"].empty()) {
            // Copying, saving and destroying a tree recurse once per level.
            if (depth >= SceneFile::MaxObjectDepth) {
                Error("object '" + name + "': children nested deeper than " +
                      std::to_string(SceneFile::MaxObjectDepth) + " levels are not loaded");
            } else {
                // With a limit of 3, a root, its children and its grandchildren are made, and the
                // grandchildren's own children are left out. A bad child is dropped alone, without
                // its parent or siblings.
                for (const json& child : def["children"]) CreateTree(child, o, depth + 1);
            }
        }
        return o;
    }

    // Makes a copy of a template for an object entry. LoadTemplate may build the template's file
    // first, with a Builder of its own.
    SceneObject* InstanceOfTemplate(const json& def, SceneObject* parent, const std::string& name) {
        if (!def["template"].is_string()) {
            Error("object '" + name + "', field 'template': expected a path");
            return nullptr;
        }
        std::string path = def["template"].get<std::string>();
        SceneObject* t = SceneFile::LoadTemplate(_world, path);
        if (!t) {
            Error("object '" + name + "': template \"" + path + "\" could not be loaded");
            return nullptr;
        }
        SceneObject* o = _world.Instantiate(*t, nullptr, false);
        // `name` is "Object" when the entry has no usable name, so the entry is asked again here
        // and the template's name is preferred to that fallback.
        o->SetName(def.contains("name") && def["name"].is_string() ? name : t->Name());
        // Placed as the template is for now; CreateTree then applies the position and rotation of
        // the entry, if it has them.
        o->GetTransform().SetLocalPosition(t->GetTransform().LocalPosition());
        o->GetTransform().SetLocalRotation(t->GetTransform().LocalRotation());
        if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
        return o;
    }

    // Adds the component and registers its id at once, but only queues its fields. "enabled"
    // refers to no other object and is applied immediately.
    void AddComponent(SceneObject* o, const json& cdef, const std::string& objectName) {
        if (!cdef.is_object() || !cdef.contains("type") || !cdef["type"].is_string()) {
            Error("object '" + objectName + "': a component needs a \"type\"");
            return;
        }
        std::string type = cdef["type"].get<std::string>();
        const ClassInfo* info = ClassRegistry::Find(type);
        if (!info) {
            Error("object '" + objectName + "': unknown component type '" + type + "'");
            return;
        }
        Component* c = o->AddComponent(*info);
        if (!c) return;
        Register(cdef, c, objectName);
        if (cdef.contains("enabled")) {
            if (cdef["enabled"].is_boolean())
                c->SetEnabled(cdef["enabled"].get<bool>());
            else
                Error("object '" + objectName + "', component " + type + ", field 'enabled': expected true or false");
        }
        if (cdef.contains("fields")) {
            if (cdef["fields"].is_object())
                _pendingFields.push_back({c, &cdef["fields"], objectName});
            else
                Error("object '" + objectName + "', component " + type + ": \"fields\" must be an object");
        }
    }

    // Second pass for one component. Each key is handled alone, so a bad field is logged and the
    // others are still set.
    void ApplyFields(const PendingFields& p) {
        const ClassInfo& info = p.component->GetClass();
        for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
            const FieldInfo* f = info.FindField(it.key());
            std::string where = "object '" + p.objectName + "', component " + info.name + ", field '" + it.key() + "'";
            // A field that exists but is not stored is reported just like one that does not exist.
            if (!f || !f->IsStored()) {
                Error(where + ": unknown field");
                continue;
            }
            if (!f->ops->fromJson) {
                Error(where + ": this field cannot be set from a file");
                continue;
            }
            std::string error;
            // The Builder passes itself as the resolver, which is how a field's reader reaches
            // ResolveRef and FindComponentOn.
            if (!f->ops->fromJson(f->address(p.component), it.value(), *this, error)) Error(where + ": " + error);
        }
    }

    World& _world;
    // A view, not a copy: the caller's label must outlive the Builder.
    std::string_view _label;
    bool _asTemplate;
    // Ids of this document only, so a scene and the templates it uses may hold the same numbers
    // without clashing.
    std::unordered_map<long long, Object*> _ids;
    std::vector<PendingFields> _pendingFields;
};

}  // namespace

std::string SceneFile::Position(std::string_view text, std::size_t byteOffset) {
    return JsonText::Position(text, byteOffset);
}

std::filesystem::path SceneFile::ScenePath(std::string_view sceneName) {
    return Resources::AssetsDir() / "Scenes" / (std::string(sceneName) + ".json");
}

SceneLoadResult SceneFile::Build(World& world, std::string_view text, std::string_view label, bool asTemplate) {
    JsonError error;
    std::optional<json> doc = JsonText::Parse(text, error);
    if (!doc) {
        SceneLoadResult r;
        r.error = std::string(label) + ": not valid JSON at " + error.position + ": " + error.reason;
        Log::Error(r.error);
        return r;
    }
    return BuildFromJson(world, *doc, label, asTemplate);
}

SceneLoadResult SceneFile::BuildFromJson(World& world, const nlohmann::json& doc, std::string_view label,
                                         bool asTemplate) {
    SceneLoadResult r;
    Builder builder(world, label, asTemplate);
    r.roots = builder.Build(doc);
    // Says that the document was gone through, not that each entry was good; entries left out are
    // known only from the log.
    r.ok = true;
    return r;
}

namespace {

// The outcome of reading a file, with no tie to a World. Either `doc` is set or `error` says why
// not, and the error is logged later by ActivateParsed.
struct ParsedScene {
    std::optional<json> doc;
    std::string label;
    std::string error;
};

// May run on another thread, so it touches no World and hands back the error text instead of
// logging it.
ParsedScene ReadAndParse(const std::filesystem::path& path, std::string_view sceneName) {
    ParsedScene out;
    out.label = path.filename().string();
    auto text = Resources::ReadFile(path);
    if (!text) {
        out.error = "Scene '" + std::string(sceneName) + "' not found at " + path.string();
        return out;
    }
    JsonError error;
    out.doc = JsonText::Parse(*text, error);
    if (!out.doc) out.error = out.label + ": not valid JSON at " + error.position + ": " + error.reason;
    return out;
}

// Second half of both ways to load a scene. A failed read returns before the world is touched.
// Otherwise the order matters: all roots are built with their fields set, the scene's name is in
// place and the built hooks have run before the first root is woken, so waking code finds the
// whole scene.
SceneLoadResult ActivateParsed(World& world, std::string_view sceneName, const ParsedScene& parsed) {
    SceneLoadResult r;
    if (!parsed.doc) {
        r.error = parsed.error;
        Log::Error(r.error);
        return r;
    }
    r = SceneFile::BuildFromJson(world, *parsed.doc, parsed.label, false);
    world.SetActiveSceneName(std::string(sceneName));
    world.RunSceneBuiltHooks(r.roots);
    for (SceneObject* root : r.roots) {
        Handle<SceneObject> h(root);
        if (h) world.Wake(*root);
    }
    return r;
}

}  // namespace

SceneLoadResult SceneFile::LoadScene(World& world, std::string_view sceneName) {
    return ActivateParsed(world, sceneName, ReadAndParse(ScenePath(sceneName), sceneName));
}

namespace {
bool& ActivationWaitsForLoad() {
    static bool wait = false;
    return wait;
}

// Without threads the file is read when activation waits for it.
std::launch ReadPolicy() { return WorkerPool::HasThreads() ? std::launch::async : std::launch::deferred; }
}  // namespace

// When set, an asynchronous load that is allowed to activate blocks at the end of the frame until
// its file is read, instead of letting more frames pass.
void SceneFile::SetActivationWaitsForLoad(bool wait) { ActivationWaitsForLoad() = wait; }

// Starts reading and returns at once; the callback then looks at the read at the end of each
// frame. The caller and the callback share the operation, through which progress, the permission
// to activate and the result travel.
std::shared_ptr<SceneLoadOperation> SceneFile::LoadSceneAsync(World& world, std::string_view sceneName) {
    auto op = std::make_shared<SceneLoadOperation>();
    std::string name(sceneName);
    // A std::future can only be moved; behind a shared_ptr the callback that captures it stays
    // copyable.
    auto future = std::make_shared<std::future<ParsedScene>>(
        std::async(ReadPolicy(), [path = ScenePath(sceneName), name] { return ReadAndParse(path, name); }));
    // The id is known only after the callback has been registered, so the callback holds a shared
    // place that is filled in afterwards.
    auto callbackId = std::make_shared<int>(0);
    World* w = &world;
    *callbackId = world.AddEndOfFrameCallback([w, op, future, name, callbackId] {
        // A deferred read reports "deferred" here and not "ready"; the wait further down is what
        // runs it.
        if (future->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            if (!(op->allowSceneActivation && ActivationWaitsForLoad())) {
                // An estimate by frames, not by bytes: it climbs 0.1 a frame, so 0.5 becomes 0.6,
                // and holds at 0.8 while the read is unfinished.
                op->_progress = std::min(0.8f, op->_progress + 0.1f);
                return;
            }
            future->wait();
        }
        op->_progress = 0.9f;
        // Read but not yet permitted: progress rests at 0.9 and the callback asks again next
        // frame.
        if (!op->allowSceneActivation) return;
        // Removed before the result is taken, since get empties the future and may be called only
        // once.
        w->RemoveEndOfFrameCallback(*callbackId);
        ParsedScene parsed = future->get();
        bool ok = w->ReplaceScene(name, [&](World& target) { return ActivateParsed(target, name, parsed).ok; });
        // A failed load also ends with progress 1 and done set, so only this flag tells the two
        // outcomes apart.
        op->_failed = !ok;
        op->_progress = 1;
        op->_done = true;
    });
    return op;
}

// Returns the world's shared object for a template path, building it on first use. Null means a
// missing file, text that does not parse, a cycle, too deep nesting or a wrong number of roots;
// nothing is stored then, so the next request tries again.
SceneObject* SceneFile::LoadTemplate(World& world, std::string_view path) {
    if (SceneObject* cached = world.FindTemplate(path)) return cached;
    auto file = Resources::Find(path);
    std::optional<std::string> text = file ? Resources::ReadFile(*file) : std::nullopt;
    if (!text) {
        Log::Error("Template \"" + LogText::Quote(path) + "\" not found");
        return nullptr;
    }
    // Templates that use templates load each other depth first; one that is already on the way
    // down would load for ever.
    static thread_local std::vector<std::pair<std::filesystem::path, std::string>> loading;
    // Compared in normal form, so "A/../B.json" and "B.json" count as the same file when looking
    // for a cycle.
    const std::filesystem::path key = file->lexically_normal();
    // Spells out the path of loads for a message: with a and b being loaded and a asked for again,
    // it gives "a" -> "b" -> "a".
    auto chain = [&](std::string_view last) {
        std::string text;
        for (const auto& [_, name] : loading) text += "\"" + name + "\" -> ";
        return text + "\"" + std::string(last) + "\"";
    };
    // The cache cannot catch this case, because a template is added to it only after its build has
    // finished.
    if (std::any_of(loading.begin(), loading.end(), [&](const auto& entry) { return entry.first == key; })) {
        Log::Error("Template \"" + LogText::Quote(path) + "\" uses itself: " + LogText::Quote(chain(path)));
        return nullptr;
    }
    if (loading.size() >= MaxTemplateDepth) {
        Log::Error("Template \"" + LogText::Quote(path) + "\": templates nested deeper than " +
                   std::to_string(MaxTemplateDepth) + " levels: " + chain(path));
        return nullptr;
    }
    // Pushed before Build, which may come back into LoadTemplate for a nested template, and popped
    // right after it, so the list holds exactly the templates still being built on this thread.
    loading.emplace_back(key, std::string(path));
    SceneLoadResult r = Build(world, *text, file->filename().string(), true);
    loading.pop_back();
    if (!r.ok) return nullptr;
    // An instance is made from one object, so a file with no root or several is refused and
    // whatever it built is destroyed.
    if (r.roots.size() != 1) {
        Log::Error(LogText::Quote(file->filename().string()) + ": a template file must hold exactly one root object");
        for (SceneObject* o : r.roots) world.DestroyImmediate(o);
        return nullptr;
    }
    world.AddTemplate(std::string(path), r.roots.front());
    return r.roots.front();
}

// Numbers everything first and writes afterwards, so that a reference can name an object written
// later. The numbers are new for each save: a first object with two components takes 1, 2 and 3,
// and the next one visited takes 4. They need not match the ids of the file the objects came from.
nlohmann::json SceneFile::Save(const World& world, const std::vector<SceneObject*>& roots) {
    std::unordered_map<const Object*, long long> ids;
    long long next = 1;
    for (SceneObject* root : roots) {
        root->VisitTree([&](SceneObject& o) {
            ids[&o] = next++;
            for (const auto& c : o.Components()) ids[c.get()] = next++;
        });
    }
    SaveContext ctx;
    // Tries the saved objects first, then templates, and falls back to null with a warning, as an
    // id from outside would dangle on loading.
    ctx.refToJson = [&](Object* o) -> json {
        if (!o) return nullptr;
        auto it = ids.find(o);
        if (it != ids.end()) return json{{"ref", it->second}};
        if (auto* so = dynamic_cast<SceneObject*>(o)) {
            std::string path = world.TemplatePathOf(so);
            if (!path.empty()) return json{{"template", path}};
        }
        if (auto* c = dynamic_cast<Component*>(o)) {
            // A component of a template is saved by the path alone; when read back, ResolveRef
            // returns the template's scene object, not the component.
            std::string path = world.TemplatePathOf(c->GetSceneObject());
            if (!path.empty()) return json{{"template", path}};
        }
        Log::Warning("Saving a reference to " + o->DebugName() + ", which is outside the saved objects, as null");
        return nullptr;
    };
    // A std::function, because the lambda calls itself for the children, one level of recursion
    // per level of the tree.
    std::function<json(SceneObject&)> write = [&](SceneObject& o) {
        const Transform& t = o.GetTransform();
        Vector3 p = t.LocalPosition(), s = t.LocalScale();
        // An instance of a template is written out in full, with no "template" key, so later
        // changes to the template's file do not reach it.
        json def{{"id", ids[&o]},
                 {"name", o.Name()},
                 {"tag", o.Tag()},
                 {"layer", o.Layer()},
                 {"active", o.ActiveSelf()},
                 {"position", {p.x, p.y, p.z}},
                 {"rotation", t.LocalRotation()},
                 {"scale", {s.x, s.y, s.z}}};
        json components = json::array();
        for (const auto& c : o.Components()) {
            json fields = json::object();
            for (const FieldInfo* f : c->GetClass().AllFields()) {
                // Leaves out what ApplyFields would refuse as not stored, static fields, which
                // belong to no single component, and types without a JSON form.
                if (!f->IsStored() || f->Has(Static) || !f->ops->toJson) continue;
                fields[f->name] = f->ops->toJson(f->address(c.get()), ctx);
            }
            components.push_back(
                {{"id", ids[c.get()]}, {"type", c->GetClass().name}, {"enabled", c->Enabled()}, {"fields", fields}});
        }
        def["components"] = components;
        json children = json::array();
        for (Transform* child : t.Children()) children.push_back(write(*child->GetSceneObject()));
        def["children"] = children;
        return def;
    };
    json out{{"objects", json::array()}};
    for (SceneObject* root : roots) out["objects"].push_back(write(*root));
    return out;
}

}  // namespace engine
