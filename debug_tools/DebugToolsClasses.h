#pragma once

namespace debug_tools {

// Makes the debug tools' components known to scene files. Safe to call more than once.
void RegisterDebugToolsClasses();

}  // namespace debug_tools
