/*
 * Runs the life cycle of scene objects and their components: creation, cloning, waking, the calls
 * of each frame, destruction and scene replacement. The world owns its objects through _objects,
 * while the root, update and start lists hold plain pointers that have to be kept in step with it.
 * A component is registered for updates when it is added or cloned, hears Awake and OnEnable once
 * its object may wake and is active, and then gets Start from a queue before its first Update.
 * Destroy only marks and queues; Step carries the destruction out after the update passes, then
 * compacts the lists and loads a requested scene.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/LogText.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

World*& CurrentWorld() {
    static World* world = nullptr;
    return world;
}

// Every world not yet destroyed, oldest first: when the current one goes, the newest that is
// left becomes current (worlds need not end in the order they were made).
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

// Compares pointers only and never reads through `world`, so it can be asked about a world that
// has already been destroyed.
bool IsLive(World* world) {
    const auto& live = LiveWorlds();
    return std::find(live.begin(), live.end(), world) != live.end();
}

// A hook that throws is logged, and the frame goes on.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + " of " + c->DebugName() + ": " + LogText::Quote(e.what(), 2000));
    }
}

}  // namespace

World::World() {
    LiveWorlds().push_back(this);
    CurrentWorld() = this;
    // The default loader reads a scene file and passes on only whether that worked.
    _sceneLoader = [](World& world, std::string_view name) { return SceneFile::LoadScene(world, name).ok; };
}

World::~World() {
    _routines.Clear();
    // Like quitting: every woken component hears OnDisable and OnDestroy.
    std::vector<SceneObject*> roots = _roots;
    // Walks a copy, because DestroyNow erases each root from _roots.
    for (SceneObject* root : roots) DestroyNow(root);
    // Cleared a second time, since the OnDisable and OnDestroy hooks above can start new routines.
    _routines.Clear();
    _roots.clear();
    // Template trees are not listed in _roots, so they are still in _objects here and are released
    // without OnDisable or OnDestroy.
    _templates.clear();
    while (!_objects.empty()) _objects.pop_back();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (CurrentWorld() == this) CurrentWorld() = live.empty() ? nullptr : live.back();
}

World& World::Current() {
    // Needs an existing world; callers that cannot promise one use CurrentOrNull.
    assert(CurrentWorld() && "no engine::World exists");
    return *CurrentWorld();
}

World* World::CurrentOrNull() { return CurrentWorld(); }

// Makes the object and records its slot in _objects, which FreeObject needs to remove it without a
// search. The object is in neither the root list nor a parent yet; the caller sees to that.
SceneObject* World::NewObject(std::string name, bool isTemplate) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* raw = object.get();
    raw->_isTemplate = isTemplate;
    raw->_worldIndex = _objects.size();
    _objects.push_back(std::move(object));
    return raw;
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* o = NewObject(std::move(name), parent && parent->IsTemplate());
    if (parent) {
        o->_transform.AttachTo(&parent->_transform);
        // A child takes over its parent's wake permission and active state, so one created under a
        // sleeping tree sleeps until that tree is woken.
        o->_awakeAllowed = parent->_awakeAllowed;
        o->_activeInHierarchy = parent->_activeInHierarchy;
    } else {
        _roots.push_back(o);
    }
    return o;
}

// The root stays out of _roots, so Find and ReplaceScene do not reach it, and its components are
// not woken.
SceneObject* World::CreateTemplateRoot(std::string name) {
    SceneObject* o = NewObject(std::move(name), true);
    o->_awakeAllowed = false;
    return o;
}

SceneObject* World::CreateDormantObject(std::string name, SceneObject* parent, bool asTemplate) {
    SceneObject* o = NewObject(std::move(name), asTemplate || (parent && parent->IsTemplate()));
    // Without wake permission, components can be added and their fields filled before Awake runs;
    // Wake then starts the finished tree.
    o->_awakeAllowed = false;
    if (parent) {
        o->_transform.AttachTo(&parent->_transform);
    } else if (!o->_isTemplate) {
        _roots.push_back(o);
    }
    SceneObject* p = o->Parent();
    // An object is active in the hierarchy only when it and its parent both are; without a parent
    // its own flag decides.
    o->_activeInHierarchy = o->_activeSelf && (p ? p->_activeInHierarchy : true);
    return o;
}

std::string World::TemplatePathOf(const SceneObject* root) const {
    for (const auto& [path, handle] : _templates)
        if (handle.Get() == root) return path;
    return {};
}

int World::AddSceneBuiltHook(SceneBuiltHook hook) { return _sceneBuiltHooks.AddListener(std::move(hook)); }

void World::RemoveSceneBuiltHook(int id) { _sceneBuiltHooks.RemoveListener(id); }

void World::RunSceneBuiltHooks(const std::vector<SceneObject*>& roots) { _sceneBuiltHooks.Invoke(*this, roots); }

// Keeps a handle, not ownership, and replaces an earlier template under the same path.
void World::AddTemplate(std::string path, SceneObject* root) { _templates[std::move(path)] = Handle<SceneObject>(root); }

// Null means either an unknown path or a template whose object is gone.
SceneObject* World::FindTemplate(std::string_view path) const {
    auto it = _templates.find(path);
    return it == _templates.end() ? nullptr : it->second.Get();
}

void World::OnComponentAdded(Component* c) {
    const ClassInfo& info = c->GetClass();
    // Registered even while the object sleeps; RunUpdates passes over components that have not
    // started. The slot remembers the position in the list, so that DetachFromLists can empty it
    // directly.
    if (info.hasUpdate) {
        c->_updateSlot = _updaters.size();
        _updaters.push_back(c);
    }
    if (info.hasLateUpdate) {
        c->_lateUpdateSlot = _lateUpdaters.size();
        _lateUpdaters.push_back(c);
    }
    SceneObject& o = *c->_object;
    // Here Awake is put off; WakeObject or DeliverActivation delivers it later.
    if (o._isTemplate || !o._awakeAllowed || !o._activeInHierarchy) return;
    Handle<Component> h(c);
    // Set before the call, so that activating the object from within Awake does not run Awake
    // again.
    c->_awoken = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
    // Everything is checked again, because Awake may have destroyed or disabled the component,
    // deactivated its object, or already caused OnEnable to be delivered.
    if (h && c->_enabled && o._activeInHierarchy && !c->_enableDelivered && !c->_pendingDestroy) DeliverEnable(c);
}

void World::DeliverEnable(Component* c) {
    c->_enableDelivered = true;
    // Start comes once in a component's life, and the queued flag keeps a component that is
    // disabled and enabled again before its Start from being queued twice.
    if (!c->_started && !c->_queuedForStart) {
        c->_queuedForStart = true;
        _startQueue.push_back(c);
    }
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DeliverDisable(Component* c) {
    c->_enableDelivered = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::DeliverActivation(SceneObject& o, bool nowActive) {
    if (o._isTemplate || !o._awakeAllowed) return;
    // Index loops: a notification may add components to the object.
    for (std::size_t i = 0; i < o._components.size(); ++i) {
        Component* c = o._components[i].get();
        if (c->_pendingDestroy) continue;
        if (nowActive) {
            if (!c->_awoken) {
                c->_awoken = true;
                Guarded(c, "Awake", [&] { c->Awake(); });
            }
            if (c->_enabled && o._activeInHierarchy && !c->_enableDelivered && !c->_pendingDestroy) DeliverEnable(c);
        } else {
            if (c->_enableDelivered) DeliverDisable(c);
            // Routines stop for every component of a deactivated object that is not awaiting
            // destruction, including those that were disabled and so hear no OnDisable.
            _routines.StopAllOf(c);
        }
    }
}

void World::WakeObject(SceneObject& o) {
    o._awakeAllowed = true;
    // An inactive object only receives the permission; its components get Awake when it is first
    // activated.
    if (o._activeInHierarchy) DeliverActivation(o, true);
}

void World::Wake(SceneObject& root) {
    root.VisitTree([&](SceneObject& o) { WakeObject(o); });
}

namespace {

// Maps originals to their copies and returns anything else unchanged. If a copied component refers
// to a child of the tree and to a camera outside it, the copy refers to the new child and the same
// camera.
struct CloneMap {
    std::unordered_map<Object*, Object*> map;
    Object* operator()(Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

}  // namespace

SceneObject* World::Instantiate(SceneObject& original, SceneObject* parent, bool wake) {
    const Transform& t = original.GetTransform();
    // Passes the world placement, so the copy of a nested object appears where the original
    // stands.
    return Instantiate(original, t.Position(), t.Rotation(), parent, wake);
}

// Works in two passes, copying the whole tree and then remapping references, because a field may
// name an object that is copied later. Only then is the copy placed, parented, registered for
// updates and woken.
SceneObject* World::Instantiate(SceneObject& original, Vector3 position, float rotation, SceneObject* parent,
                                bool wake) {
    CloneMap cloneMap;
    std::vector<std::pair<Component*, Component*>> copiedComponents;

    std::function<SceneObject*(SceneObject&, SceneObject*)> copyTree = [&](SceneObject& src, SceneObject* dstParent) {
        // Only the root's name is extended: "Crate" with a child "Lid" becomes "Crate(Clone)" with
        // a child "Lid". The copy of a template is an ordinary object.
        SceneObject* dst = NewObject(dstParent ? src._name : src._name + "(Clone)", false);
        dst->_awakeAllowed = false;
        dst->_tag = src._tag;
        dst->_layer = src._layer;
        dst->_activeSelf = src._activeSelf;
        dst->_transform._localPosition = src._transform._localPosition;
        dst->_transform._localRotation = src._transform._localRotation;
        dst->_transform._localScale = src._transform._localScale;
        if (dstParent) dst->_transform.AttachTo(&dstParent->_transform);
        cloneMap.map[&src] = dst;
        for (const auto& c : src._components) {
            if (c->_pendingDestroy) continue;
            const ClassInfo& info = c->GetClass();
            // A class that cannot be created is left out of the copy; references to such a
            // component keep naming the original.
            if (!info.create) continue;
            std::unique_ptr<Component> copy = info.create();
            copy->_object = dst;
            copy->_enabled = c->_enabled;
            // Fields that are not stored keep the values the new component was created with, and
            // static ones belong to the class.
            for (const FieldInfo* f : info.AllFields()) {
                if (!f->IsStored() || f->Has(Static)) continue;
                // References still point at the originals until the remapping pass below.
                f->ops->copy(f->address(copy.get()), f->address(c.get()));
            }
            cloneMap.map[c.get()] = copy.get();
            copiedComponents.emplace_back(c.get(), copy.get());
            dst->_components.push_back(std::move(copy));
        }
        for (Transform* child : src._transform.Children()) copyTree(*child->GetSceneObject(), dst);
        return dst;
    };

    SceneObject* root = copyTree(original, nullptr);
    for (auto& [src, copy] : copiedComponents) {
        for (const FieldInfo* f : copy->GetClass().AllFields()) {
            if (!f->IsStored() || f->Has(Static) || !f->ops->remap) continue;
            // Passed by reference, because wrapping the map itself in the std::function would copy
            // it for every field.
            f->ops->remap(f->address(copy), std::cref(cloneMap));
        }
    }
    // Lists after remapping, so that a component's Awake sees finished fields.
    root->_transform._localPosition = position;
    root->_transform._localRotation = rotation;
    _roots.push_back(root);
    if (parent) {
        // World position and rotation as given; the scale stays the original's local scale.
        root->_transform.SetParent(&parent->_transform, true);
        // Must follow SetParent, which adjusts the local scale to keep the world scale.
        root->_transform._localScale = original._transform._localScale;
    }
    // Copies do not go through OnComponentAdded, so their active state and update slots are set
    // here. A parent has to be visited before its children, whose state derives from it.
    root->VisitTree([&](SceneObject& o) {
        SceneObject* p = o.Parent();
        o._activeInHierarchy = o._activeSelf && (p ? p->_activeInHierarchy : true);
        for (auto& c : o._components) {
            const ClassInfo& info = c->GetClass();
            if (info.hasUpdate) {
                c->_updateSlot = _updaters.size();
                _updaters.push_back(c.get());
            }
            if (info.hasLateUpdate) {
                c->_lateUpdateSlot = _lateUpdaters.size();
                _lateUpdaters.push_back(c.get());
            }
        }
    });
    // Without `wake` the tree stays asleep until the caller passes it to Wake.
    if (wake) Wake(*root);
    return root;
}

void World::Destroy(SceneObject* object) {
    if (!object || object->_pendingDestroy) return;
    // The marks take effect at once: nothing in the tree gets Start or Update any more, though
    // OnDisable and OnDestroy wait for the destroy queue. A later Destroy of a child finds it
    // marked and does nothing.
    object->VisitTree([](SceneObject& o) {
        o._pendingDestroy = true;
        for (auto& c : o._components) c->_pendingDestroy = true;
    });
    // Queued as a handle, since DestroyImmediate may free the object before the queue is
    // processed.
    _destroyObjects.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_pendingDestroy) return;
    component->_pendingDestroy = true;
    _destroyComponents.emplace_back(component);
}

void World::DestroyImmediate(SceneObject* object) {
    if (object) DestroyNow(object);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!object) return;
    // The mark goes on the root because ReplaceScene looks only at roots; the whole tree around
    // the object therefore survives.
    SceneObject* root = object->GetTransform().Root()->GetSceneObject();
    root->_persistent = true;
}

void World::DetachFromLists(Component* c) {
    // The entry is emptied rather than erased, so that a RunUpdates loop in progress keeps its
    // indices. SIZE_MAX means the component is not in that list.
    if (c->_updateSlot != SIZE_MAX) _updaters[c->_updateSlot] = nullptr;
    if (c->_lateUpdateSlot != SIZE_MAX) _lateUpdaters[c->_lateUpdateSlot] = nullptr;
    c->_updateSlot = c->_lateUpdateSlot = SIZE_MAX;
    if (c->_queuedForStart) {
        std::replace(_startQueue.begin(), _startQueue.end(), c, static_cast<Component*>(nullptr));
        c->_queuedForStart = false;
    }
    _listsDirty = true;
}

void World::DestroyComponentNow(Component* c) {
    // The handle tells whether a hook has already freed the component, in which case nothing is
    // left to do.
    Handle<Component> h(c);
    if (c->_enableDelivered) DeliverDisable(c);
    if (h && c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    if (!h) return;
    // Done after the hooks, so that routines started by them are stopped as well.
    _routines.StopAllOf(c);
    DetachFromLists(c);
    auto& list = c->_object->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

// Works through the tree in phases: every OnDisable, then every OnDestroy, then leaving the lists,
// then freeing. An OnDestroy hook can thus still reach the other objects of the tree. Handles are
// kept because a hook may destroy parts of the tree itself.
void World::DestroyNow(SceneObject* object) {
    Handle<SceneObject> root(object);
    std::vector<Handle<SceneObject>> tree;
    object->VisitTree([&](SceneObject& o) {
        o._pendingDestroy = true;
        tree.emplace_back(&o);
    });
    for (auto& h : tree) {
        if (!h) continue;
        // Counted by index, because a hook may add components to the object.
        for (std::size_t i = 0; i < h->_components.size(); ++i) {
            Component* c = h->_components[i].get();
            c->_pendingDestroy = true;
            if (c->_enableDelivered) DeliverDisable(c);
        }
    }
    for (auto& h : tree) {
        if (!h) continue;
        for (std::size_t i = 0; i < h->_components.size(); ++i) {
            Component* c = h->_components[i].get();
            // A component that never had Awake hears no OnDestroy.
            if (c->_awoken) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    for (auto& h : tree) {
        if (!h) continue;
        for (auto& c : h->_components) {
            _routines.StopAllOf(c.get());
            DetachFromLists(c.get());
        }
    }
    if (!root) return;
    if (root->_transform._parent) {
        root->_transform.AttachTo(nullptr);
    } else {
        _roots.erase(std::remove(_roots.begin(), _roots.end(), root.Get()), _roots.end());
    }
    // Parents were collected before their children, so going backwards frees the children first,
    // as FreeObject expects.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        if (*it) FreeObject(it->Get());
}

void World::FreeObject(SceneObject* o) {
    // Children are freed first, so only the hierarchy links to the parent remain.
    o->_transform._children.clear();
    o->_transform._parent = nullptr;
    std::size_t index = o->_worldIndex;
    // Taken out of the list first, so that the object's destructor runs when _objects is
    // consistent again.
    std::unique_ptr<SceneObject> owned = std::move(_objects[index]);
    // The last object fills the gap, which avoids shifting the rest. With five objects, freeing
    // index 1 moves the one at 4 to 1 and updates its _worldIndex; freeing index 4 just drops the
    // last entry.
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_worldIndex = index;
    }
    _objects.pop_back();
    owned.reset();
}

void World::OnReparented(SceneObject* o, bool wasRoot, bool isRoot) {
    // A move from one parent to another leaves the root list alone.
    if (o->_isTemplate || wasRoot == isRoot) return;
    if (wasRoot) _roots.erase(std::remove(_roots.begin(), _roots.end(), o), _roots.end());
    if (isRoot) _roots.push_back(o);
}

int World::RootIndex(const SceneObject* o) const {
    auto it = std::find(_roots.begin(), _roots.end(), o);
    // An object that is not a listed root gives 0, the same as the first root.
    return it == _roots.end() ? 0 : static_cast<int>(it - _roots.begin());
}

void World::SetRootIndex(SceneObject* o, int index) {
    auto it = std::find(_roots.begin(), _roots.end(), o);
    if (it == _roots.end()) return;
    _roots.erase(it);
    // Clamped after the removal, so the index is the final position. With roots A, B, C, moving A
    // to 1 gives B, A, C, and moving it to 5 is clamped to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(_roots.size()));
    _roots.insert(_roots.begin() + index, o);
}

SceneObject* World::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : _roots) {
        root->VisitTree([&](SceneObject& o) {
            // VisitTree goes on after a match, so `found` is tested to keep the first one.
            // Inactive objects are passed over.
            if (!found && o.ActiveInHierarchy() && o.Name() == name) found = &o;
        });
        if (found) break;
    }
    return found;
}

// Game time follows the time scale: 0.016 real seconds at a scale of 0.5 advance the game by
// 0.008.
void World::Step(double realDeltaSeconds) { Step(realDeltaSeconds, realDeltaSeconds * _time.timeScale); }

void World::Step(double realDeltaSeconds, double gameDeltaSeconds) {
    World* previous = CurrentWorld();
    // Hooks that ask for the current world during the step must get this one, even when several
    // worlds exist.
    CurrentWorld() = this;
    _time.frameCount += 1;
    _time.unscaledDeltaTime = realDeltaSeconds;
    _time.deltaTime = gameDeltaSeconds;
    _time.unscaledTime += realDeltaSeconds;
    _time.realtimeSinceStartup += realDeltaSeconds;
    _time.time += gameDeltaSeconds;

    FrameHooks::RunFrameStart(*this);
    RunStarts();
    RunUpdates(false);
    // Routines run between Update and LateUpdate, so LateUpdate sees what they changed in this
    // frame.
    _routines.Tick(_time);
    RunUpdates(true);
    _endOfFrame.Invoke();
    ProcessDestroyQueue();
    if (_listsDirty) CompactLists();
    if (_hasPendingScene) {
        // Both the flag and the name are cleared before loading, so that a scene requested during
        // the load is kept for the next frame.
        _hasPendingScene = false;
        LoadScene(std::exchange(_pendingScene, {}));
    }
    // A world destroyed during this frame is not made current again.
    CurrentWorld() = previous && IsLive(previous) ? previous : this;
}

void World::RunStarts() {
    // Components enabled during a Start get theirs in the same pass.
    while (!_startQueue.empty()) {
        std::vector<Component*> queue;
        // Swapped out, so that components queued by a Start collect in the emptied member and are
        // taken in the next round of the outer loop.
        queue.swap(_startQueue);
        for (Component* c : queue) {
            if (!c) continue;
            // Cleared first, so that a component skipped below as disabled can be queued again by
            // DeliverEnable.
            c->_queuedForStart = false;
            if (c->_started || c->_pendingDestroy) continue;
            if (!c->_enableDelivered) continue;  // queued again when next enabled
            c->_started = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void World::RunUpdates(bool late) {
    std::vector<Component*>& list = late ? _lateUpdaters : _updaters;
    // The count is fixed up front: components added during the pass wait for the next one.
    // Indexing also stays valid when adding them reallocates the list.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->_started || c->_pendingDestroy || !c->_enableDelivered) continue;
        if (late)
            Guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
        else
            Guarded(c, "Update", [&] { c->Update(); });
    }
}

void World::ProcessDestroyQueue() {
    // Repeats until both queues are empty, because OnDisable and OnDestroy may queue more. Each
    // batch is swapped out first, so those additions do not disturb the loop over it.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        std::vector<Handle<Component>> components;
        components.swap(_destroyComponents);
        for (auto& h : components)
            if (Component* c = h.Get()) DestroyComponentNow(c);
        std::vector<Handle<SceneObject>> objects;
        objects.swap(_destroyObjects);
        for (auto& h : objects)
            if (SceneObject* o = h.Get()) DestroyNow(o);
    }
}

void World::CompactLists() {
    // Closes the gaps and keeps the order, rewriting each moved component's slot. A, null, B,
    // null, C becomes A, B, C, with B's slot going from 2 to 1 and C's from 4 to 2.
    auto compact = [](std::vector<Component*>& list, std::size_t Component::*slot) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->*slot = w;
            ++w;
        }
        list.resize(w);
    };
    compact(_updaters, &Component::_updateSlot);
    compact(_lateUpdaters, &Component::_lateUpdateSlot);
    _startQueue.erase(std::remove(_startQueue.begin(), _startQueue.end(), nullptr), _startQueue.end());
    _listsDirty = false;
}

int World::AddEndOfFrameCallback(std::function<void()> callback) {
    return _endOfFrame.AddListener(std::move(callback));
}

void World::RemoveEndOfFrameCallback(int id) { _endOfFrame.RemoveListener(id); }

bool World::LoadScene(std::string_view sceneName) {
    if (!_sceneLoader) {
        Log::Error("No scene loader is set; cannot load scene '" + LogText::Quote(sceneName) + "'");
        return false;
    }
    std::string name(sceneName);
    return ReplaceScene(sceneName, [this, name](World& w) { return _sceneLoader(w, name); });
}

// The old scene goes first, with its hooks, and only persistent roots stay. A failing `build`
// therefore does not bring it back; the result only reports the failure.
bool World::ReplaceScene(std::string_view sceneName, const std::function<bool(World&)>& build) {
    std::vector<SceneObject*> roots = _roots;
    for (SceneObject* root : roots)
        if (!root->_persistent) DestroyNow(root);
    if (_listsDirty) CompactLists();
    _activeScene = std::string(sceneName);
    return build(*this);
}

void World::LoadSceneAtEndOfFrame(std::string sceneName) {
    // A later request in the same frame replaces an earlier one.
    _pendingScene = std::move(sceneName);
    _hasPendingScene = true;
}

}  // namespace engine
