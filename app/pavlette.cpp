// The game executable.
#include "engine/log/Log.h"

int main() {
    engine::Log::Info("Pavlette: engine core demo");
    return 0;
}
