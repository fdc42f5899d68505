#pragma once
// Owns the scene objects of a running game, delivers their lifecycle notifications, runs the
// frame and keeps the clocks. One world is current at a time (the last one constructed that is
// still alive); class-wide helpers such as Time read it. Main thread only.
//
// A frame (Step): clocks advance, pending Starts run, Updates, routines resume, LateUpdates,
// end-of-frame callbacks, then the objects and components destroyed during the frame go.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // A new active object at the root (or under `parent`, keeping its local placement).
    SceneObject* CreateObject(std::string name = "New Object", SceneObject* parent = nullptr);
    // Copies `original` with its whole sub-tree; references inside the copy that named objects or
    // components of the original's sub-tree name their copies. The copy's root gets the original's
    // world placement (or the given one) and is placed under `parent`, keeping that placement.
    // The copy wakes at once unless `wake` is false (then call Wake after finishing it).
    SceneObject* Instantiate(SceneObject& original, SceneObject* parent = nullptr, bool wake = true);
    SceneObject* Instantiate(SceneObject& original, Vector3 position, float rotation, SceneObject* parent = nullptr,
                             bool wake = true);
    // Delivers Awake/OnEnable to the active part of a tree built with waking held back.
    void Wake(SceneObject& root);

    // Deferred to the end of the frame; handles read as null after that.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    // At once; not to be used on an object whose component is running.
    void DestroyImmediate(SceneObject* object);
    // Keeps a root object (and its tree) when the scene changes.
    void DontDestroyOnLoad(SceneObject* object);

    const std::vector<SceneObject*>& RootObjects() const { return _roots; }
    // The first active object with this name, searched from the roots depth first.
    SceneObject* Find(std::string_view name) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    TimeState& GetTime() { return _time; }
    const TimeState& GetTime() const { return _time; }
    // One frame: the game clock advances by realDelta * timeScale.
    void Step(double realDeltaSeconds);
    // One frame with a chosen game duration (tests).
    void Step(double realDeltaSeconds, double gameDeltaSeconds);
    RoutineScheduler& Routines() { return _routines; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // Runs at the end of every frame, before destruction (for example to render or capture).
    int AddEndOfFrameCallback(std::function<void()> callback);
    void RemoveEndOfFrameCallback(int id);

    // Scene changes: destroys every non-persistent root object at once, then builds the new
    // scene through the registered loader. Returns false when the loader failed.
    using SceneLoader = std::function<bool(World&, std::string_view sceneName)>;
    void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
    bool LoadScene(std::string_view sceneName);
    // The same with a given builder for the new scene's objects (used by background loads).
    bool ReplaceScene(std::string_view sceneName, const std::function<bool(World&)>& build);
    // Switches at the end of the current frame (safe to call from a component).
    void LoadSceneAtEndOfFrame(std::string sceneName);
    const std::string& ActiveSceneName() const { return _activeScene; }
    void SetActiveSceneName(std::string name) { _activeScene = std::move(name); }

    // Templates: asset object trees that are copied, never woken. Owned by the world.
    SceneObject* CreateTemplateRoot(std::string name);
    SceneObject* FindTemplate(std::string_view path) const;
    void AddTemplate(std::string path, SceneObject* root);
    // The path a template root was loaded from; empty for other objects.
    std::string TemplatePathOf(const SceneObject* root) const;

    // For loaders: an object that does not wake (nor do its components) until Wake is called.
    SceneObject* CreateDormantObject(std::string name, SceneObject* parent, bool asTemplate);
    // Run after a scene's objects are built and before they wake (dependency injection).
    using SceneBuiltHook = std::function<void(World&, const std::vector<SceneObject*>& roots)>;
    int AddSceneBuiltHook(SceneBuiltHook hook);
    void RemoveSceneBuiltHook(int id);
    void RunSceneBuiltHooks(const std::vector<SceneObject*>& roots);

    // Internal to objects and components.
    void OnComponentAdded(Component* c);
    void DeliverActivation(SceneObject& object, bool nowActive);
    void DeliverEnable(Component* c);
    void DeliverDisable(Component* c);
    void SetRootIndex(SceneObject* o, int index);
    int RootIndex(const SceneObject* o) const;
    void OnReparented(SceneObject* o, bool wasRoot, bool isRoot);

private:
    void RunStarts();
    void RunUpdates(bool late);
    void ProcessDestroyQueue();
    void DestroyNow(SceneObject* object);
    void DestroyComponentNow(Component* c);
    void DetachFromLists(Component* c);
    void CompactLists();
    SceneObject* NewObject(std::string name, bool isTemplate);
    void FreeObject(SceneObject* o);
    void WakeObject(SceneObject& o);

    TimeState _time;
    RoutineScheduler _routines;
    std::vector<std::unique_ptr<SceneObject>> _objects;  // every live object, templates included
    std::vector<SceneObject*> _roots;                   // scene roots in order (not templates)
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    std::vector<Component*> _startQueue;
    std::vector<Handle<SceneObject>> _destroyObjects;
    std::vector<Handle<Component>> _destroyComponents;
    Event<> _endOfFrame;
    Event<World&, const std::vector<SceneObject*>&> _sceneBuiltHooks;
    std::map<std::string, Handle<SceneObject>, std::less<>> _templates;
    SceneLoader _sceneLoader;
    std::string _activeScene;
    std::string _pendingScene;
    bool _hasPendingScene = false;
    bool _listsDirty = false;
};

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (SceneObject* root : _roots)
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (SceneObject* root : _roots)
        if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

}  // namespace engine
