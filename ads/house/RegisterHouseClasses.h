#pragma once

namespace ads {

// Registers the house-ad components for scene files and templates.
void RegisterHouseClasses();

}  // namespace ads
