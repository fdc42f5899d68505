#pragma once
// The root of a question put over the whole game (the grown-up's gate, the quit question): its
// own canvas above everything, scaled as the screens are, with a veil that takes every press that
// misses the question's controls. The caller adds the panel and owns the object.
#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace shell {

class ModalCanvas {
public:
    static engine::SceneObject* Create(engine::World& world, const std::string& name, int sortingOrder);
};

}  // namespace shell
