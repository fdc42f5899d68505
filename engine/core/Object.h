#pragma once
// Base of everything a handle can name (scene objects and components). Each live object owns a
// slot in one process-wide table; the slot's generation changes when the object dies, so a
// handle taken earlier reads as null afterwards. Main thread only.
#include <cstdint>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t HandleIndex() const { return _index; }
    std::uint32_t HandleGeneration() const { return _generation; }
    // Name used by logs and scene files.
    virtual std::string DebugName() const = 0;

    // The live object of a slot, or null when the generation no longer matches.
    static Object* Resolve(std::uint32_t index, std::uint32_t generation);
    static std::size_t LiveCount();

private:
    std::uint32_t _index = 0;
    std::uint32_t _generation = 0;
};

}  // namespace engine
